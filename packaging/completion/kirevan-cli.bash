# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for kirevan-cli: commands, their options, and site names
# from the site list and your custom list.

_kirevan_cli_sites() {
    # Tab-separated "name<TAB>country<TAB>...": the first field is the name.
    { kirevan-cli places --format tsv; kirevan-cli places --custom --format tsv; } 2>/dev/null | cut -f1
}

_kirevan_cli() {
    local cur prev command
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=${COMP_WORDS[1]}
    local commands="sun next almanac location places export ics help"
    local place="--site --country --lat --lon --tz --zone --name"
    local format="--format --json"

    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --site | --custom)
            if [[ $command == location && $prev == --custom ]]; then return; fi
            # Matched here, not by compgen -W, which would expand the names
            # ("N'Djamena"); names with blanks stay one word.
            local name
            COMPREPLY=()
            while IFS= read -r name; do
                [[ $name == "$cur"* ]] && COMPREPLY+=("${name// /\\ }")
            done < <(_kirevan_cli_sites)
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W "text tsv json" -- "$cur"))
            return
            ;;
        --zone | --tz)
            if [[ -r /usr/share/zoneinfo/tzdata.zi ]]; then
                COMPREPLY=($(compgen -W "$(sed -n 's/^[ZL] \([^ ]*\).*/\1/p;s/^L [^ ]* \([^ ]*\)$/\1/p' /usr/share/zoneinfo/tzdata.zi)" -- "$cur"))
            fi
            return
            ;;
        --out)
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --accuracy)
            COMPREPLY=($(compgen -W "0 1" -- "$cur"))
            return
            ;;
        --country | --lat | --lon | --name | --month | --year | --from | --to | --at | --search)
            return
            ;;
    esac

    local options
    case $command in
        sun) options="--month --year --from --to --accuracy $place $format" ;;
        next) options="--at $place $format" ;;
        almanac) options="--csv $place $format" ;;
        location) options="--site --custom --country --lat --lon --tz --dst $format" ;;
        places) options="--country --search --custom $format" ;;
        export) options="--month --year --mail --out $place" ;;
        ics) options="--month --year --out $place" ;;
        help)
            ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            return
            ;;
        *) return ;;
    esac
    COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
}

complete -F _kirevan_cli kirevan-cli
