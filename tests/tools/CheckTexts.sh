#!/usr/bin/env bash
# The build-time check of the translation files: a third language made up for the test (a file
# of its own, with a four-form plural rule) passes beside the shipped ones, and each fault that
# must fail the build does, named with its file and line.
# Usage: CheckTexts.sh CHECKER TEXTS_FOLDER FONTS_FOLDER
set -euo pipefail
checker=$1
texts=$2
fonts=$3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The made-up language: the English file with its own name and rule (one, two, tens, other).
sed -e 's/^"Language: en\\n"$/"Language: xx\\n"/' \
    -e 's/^"Plural-Forms: .*$/"Plural-Forms: nplurals=4; plural=n==1 ? 0 : n==2 ? 1 : n%10==0 \&\& n!=0 ? 2 : 3;\\n"/' \
    -e 's/^msgstr\[1\] \(.*\)$/msgstr[1] \1\nmsgstr[2] \1\nmsgstr[3] \1/' \
    "$texts/en.po" >"$folder/xx.po"
"$checker" --fonts "$fonts" "$texts/ru.po" "$texts/en.po" "$folder/xx.po" || fail "a complete third language is refused"

# refused NAME EXPECTED SED_SCRIPT: the made-up file changed by the script fails with that fault.
refused() {
    local name=$1 expected=$2 output
    mkdir -p "$folder/$name"
    sed -e "$3" "$folder/xx.po" >"$folder/$name/xx.po"
    if output=$("$checker" --fonts "$fonts" "$texts/ru.po" "$folder/$name/xx.po" 2>&1); then
        fail "$name: passes"
    fi
    grep -qF -- "$expected" <<<"$output" || fail "$name: $output"
}
refused missing '"screen.moves" is missing' '/^msgctxt "screen.moves"$/,/^$/d'
refused extra '"screen.bonus" is not a text of the game' '$a\\nmsgctxt "screen.bonus"\nmsgid "бонус"\nmsgstr "bonus"'
refused stale '"screen.done" was translated from another text than the game'"'"'s' 's/^msgid "Камней не осталось..."$/msgid "Камней нет"/'
refused untranslated '"screen.moves" is not translated' 's/^msgstr "moves"$/msgstr ""/'
refused marker '"menu.level" has the markers "", the game'"'"'s text "%d"' 's/^msgstr "Level %d."$/msgstr "Level."/'
refused fuzzy '"screen.moves" is marked fuzzy' 's/^msgctxt "screen.moves"$/#, fuzzy\nmsgctxt "screen.moves"/'
refused forms '"screen.stones" has 3 forms, not 4' '/^msgstr\[3\]/d'
refused character '"screen.points": the font Cambria20 has no U+263A' 's/^msgstr "score"$/msgstr "score ☺"/'
refused name 'the header'"'"'s Language is "en", the file'"'"'s name says "xx"' 's/^"Language: xx\\n"$/"Language: en\\n"/'
refused syntax 'a keyword without a closed string' 's/^msgstr "moves"$/msgstr "moves/'
echo "check-texts: ok"
