# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for kirevan-cli: commands, their options, and site names
# from the site list and your custom list.

function __kirevan_cli_sites
    kirevan-cli places --format tsv 2>/dev/null | cut -f1
    kirevan-cli places --custom --format tsv 2>/dev/null | cut -f1
end

set -l commands sun next almanac location places export ics help
set -l computing sun next almanac export ics
set -l formatted sun next almanac location places

complete -c kirevan-cli -f
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -a sun -d 'sunrise and sunset of a date or a range'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -a next -d 'the next ceremony'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -a almanac -d 'a year of the lunar calendar'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -a location -d 'show or store the location'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -a places -d 'the places of the lists'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -a export -d 'the calendar page of a month or a year'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -a ics -d 'the ceremonies as a calendar file'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -a help -d 'the help of a command'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'help'
complete -c kirevan-cli -n "not __fish_seen_subcommand_from $commands" -s V -l version -d 'version'
complete -c kirevan-cli -n "__fish_seen_subcommand_from help" -a "$commands"

complete -c kirevan-cli -n "__fish_seen_subcommand_from $computing" -l site -x -a "(__kirevan_cli_sites)" -d 'a place of the lists'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $computing" -l country -x -d 'the country of the site'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $computing" -l lat -x -d 'latitude: degrees or 27N42'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $computing" -l lon -x -d 'longitude: degrees or 85E19'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $computing" -l tz -x -d 'zone: hours or +05:45'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $computing" -l zone -x -d 'a zone name such as Europe/Berlin'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $computing" -l name -x -d 'the name in the output'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $formatted" -l format -x -a "text tsv json" -d 'output format'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $formatted" -l json -d 'JSON output'

complete -c kirevan-cli -n "__fish_seen_subcommand_from sun" -l month -x -d 'a month, YYYY-MM'
complete -c kirevan-cli -n "__fish_seen_subcommand_from sun" -l year -x -d 'a year'
complete -c kirevan-cli -n "__fish_seen_subcommand_from sun" -l from -x -d 'the first date'
complete -c kirevan-cli -n "__fish_seen_subcommand_from sun" -l to -x -d 'the last date'
complete -c kirevan-cli -n "__fish_seen_subcommand_from sun" -l accuracy -x -a "0 1" -d 'seconds (0) or minutes (1)'
complete -c kirevan-cli -n "__fish_seen_subcommand_from next" -l at -x -d 'a local time, "YYYY-MM-DD HH:MM:SS"'
complete -c kirevan-cli -n "__fish_seen_subcommand_from almanac" -l csv -d 'every field as CSV'
complete -c kirevan-cli -n "__fish_seen_subcommand_from location" -l site -x -a "(__kirevan_cli_sites)" -d 'store a site'
complete -c kirevan-cli -n "__fish_seen_subcommand_from location" -l custom -x -d 'store a place of your own'
complete -c kirevan-cli -n "__fish_seen_subcommand_from location places" -l country -x -d 'a country'
complete -c kirevan-cli -n "__fish_seen_subcommand_from location" -l lat -x -d 'latitude'
complete -c kirevan-cli -n "__fish_seen_subcommand_from location" -l lon -x -d 'longitude'
complete -c kirevan-cli -n "__fish_seen_subcommand_from location" -l tz -x -d 'zone in hours'
complete -c kirevan-cli -n "__fish_seen_subcommand_from location" -l dst -d 'daylight saving on'
complete -c kirevan-cli -n "__fish_seen_subcommand_from places" -l search -x -d 'a part of the name'
complete -c kirevan-cli -n "__fish_seen_subcommand_from places" -l custom -d 'your custom list'
complete -c kirevan-cli -n "__fish_seen_subcommand_from export ics" -l month -x -d 'a month, YYYY-MM'
complete -c kirevan-cli -n "__fish_seen_subcommand_from export ics" -l year -x -d 'a year'
complete -c kirevan-cli -n "__fish_seen_subcommand_from export ics" -l out -r -F -d 'the file'
complete -c kirevan-cli -n "__fish_seen_subcommand_from export" -l mail -d 'the page for a mail'
complete -c kirevan-cli -n "__fish_seen_subcommand_from $commands" -l help -d 'the help of the command'
