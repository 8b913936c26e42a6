#!/usr/bin/env bash
# Checks the layers (README, Layout). The library both games share, common/, lies below everything:
# it includes nothing of the games (vastrel/, zorvane/, game/), no OpenGL, and SDL only in its
# SDL part, common/sdl/. A file
# under vastrel/LAYER/ includes headers of common/, of its own layer and of the layers below it
# only; SDL headers are included by the platform layer alone, and OpenGL by the renderer and its
# device alone.
# Usage: CheckLayers.sh SOURCE_ROOT. Prints each breach and fails when there is one.
set -euo pipefail
root=${1:-.}
layers=(frame platform resources widgets app game program)
rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

failed=0
if [ -d "$root/common" ]; then
    while IFS= read -r -d '' file; do
        while IFS=: read -r line text; do
            included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/' <<<"$text")
            case "$included" in
            vastrel/* | zorvane/* | game/* | frame/* | platform/* | resources/* | widgets/* | app/* | program/* | Zorvane.h)
                echo "${file#"$root"/}:$line: the shared library includes \"$included\" of a game"
                failed=1
                ;;
            GL/*)
                echo "${file#"$root"/}:$line: the shared library includes ${included%%/*}"
                failed=1
                ;;
            SDL*)
                # Its SDL part, common/sdl/, is the one place that may.
                if [[ "${file#"$root"/}" != common/sdl/* ]]; then
                    echo "${file#"$root"/}:$line: the shared library includes SDL outside common/sdl/"
                    failed=1
                fi
                ;;
            esac
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" || true)
    done < <(find "$root/common" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
fi
for layer in "${layers[@]}"; do
    [ -d "$root/vastrel/$layer" ] || continue
    own=$(rank "$layer")
    while IFS= read -r -d '' file; do
        while IFS=: read -r line text; do
            # "layer/File.h" or <layer/File.h>: a quoted path names a folder of the rotation
            # puzzle; one in angle brackets does too when it starts with a layer's name (any
            # other is a system or library header).
            included=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/' <<<"$text")
            case "$included" in
            common/*) ;; # the shared library, below every layer
            */*)
                target=$(rank "${included%%/*}")
                if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\< ]]; then
                    delimited="<$included>"
                    [ "$target" -ge 0 ] || continue
                else
                    delimited="\"$included\""
                fi
                if [ "$target" -lt 0 ] || [ "$target" -gt "$own" ]; then
                    echo "${file#"$root"/}:$line: the $layer layer includes $delimited from a layer above it"
                    failed=1
                fi
                ;;
            esac
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" || true)
        relative=${file#"$root"/vastrel/}
        if [ "$layer" != platform ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' "$file"; then
            echo "vastrel/$relative: SDL is included outside the platform layer"
            failed=1
        fi
        if [ "$relative" != frame/OpenGLClass.cpp ] && [ "$relative" != frame/OpenGLDevice.cpp ] &&
            grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]GL/' "$file"; then
            echo "vastrel/$relative: OpenGL is included outside the renderer and its device"
            failed=1
        fi
    done < <(find "$root/vastrel/$layer" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done
# Every folder of code is a known layer.
for folder in "$root"/vastrel/*/; do
    [ -d "$folder" ] || continue
    name=$(basename "$folder")
    if [ "$name" != data ] && [ "$(rank "$name")" -lt 0 ]; then
        echo "vastrel/$name/: a folder of code outside the layer order"
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "layers: ok"
exit "$failed"
