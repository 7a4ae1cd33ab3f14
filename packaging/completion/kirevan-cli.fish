# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for kirevan-cli. The program itself says what fits where
# (`kirevan-cli __complete WORDS... CURRENT`, from its commands'
# declarations): commands, options, formats, zone names and numbers, and
# site names from the site list and your custom list.

function __kirevan_cli_complete
    set -l words (commandline -opc)
    set -e words[1]
    set -l current (commandline -ct)
    set -l out (kirevan-cli __complete $words "$current" 2>/dev/null)
    if test $status -eq 3
        __fish_complete_path "$current"
        return
    end
    printf '%s\n' $out
end

complete -c kirevan-cli -f -a '(__kirevan_cli_complete)'
