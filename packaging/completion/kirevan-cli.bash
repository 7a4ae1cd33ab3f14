# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for kirevan-cli. The program itself says what fits where
# (`kirevan-cli __complete WORDS... CURRENT`, from its commands'
# declarations): commands, options, formats, zone names and numbers, and
# site names from the site list and your custom list (kept in the cache
# folder, so a TAB stays quick).

_kirevan_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} out status line
    # A name with blanks typed as "New\ Y" is asked for as "New Y".
    cur=${cur//\\ / }
    out=$(kirevan-cli __complete "${COMP_WORDS[@]:1:COMP_CWORD-1}" "$cur" 2>/dev/null)
    status=$?
    COMPREPLY=()
    if ((status == 3)); then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
    fi
    ((status == 0)) || return
    # Each candidate one word, quoted for the line ("N'Djamena", "New York").
    while IFS= read -r line; do
        [[ -n $line ]] && printf -v line '%q' "$line" && COMPREPLY+=("$line")
    done <<<"$out"
}

complete -o nosort -F _kirevan_cli kirevan-cli
