#!/usr/bin/env bash
# The tree's floors: each folder of the game includes only itself and the floors below it (the
# README's map). Every #include "folder/…" that reaches up is named, and the check fails.
#   tests/structure/floors.sh ROOT
set -uo pipefail
root=${1:?usage: floors.sh ROOT}
# Lowest first; folders on one floor may not include each other either.
floors=("engine" "rooms" "app" "bridge" "menus cleaning" "game" "player" "desktop web")
level_of() {
  local i
  for i in "${!floors[@]}"; do
    for f in ${floors[$i]}; do [ "$f" = "$1" ] && { echo "$i"; return; }; done
  done
  echo -1
}
bad=0
checked=0
for i in "${!floors[@]}"; do
  for dir in ${floors[$i]}; do
    while IFS=: read -r file _ include; do
      target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$include")
      [ "$target" = "$dir" ] && continue
      t=$(level_of "$target")
      [ "$t" -lt 0 ] && continue  # not a game folder (a system or a generated header)
      checked=$((checked + 1))
      if [ "$t" -ge "$i" ]; then
        echo "floors: ${file#"$root"/} includes $target/, which is not below $dir/" >&2
        bad=1
      fi
    done < <(grep -rnE '^#include "[a-z_]+/' "$root/$dir" --include='*.cpp' --include='*.h')
  done
done
[ "$checked" -gt 0 ] || { echo "floors: no include between folders found under $root" >&2; exit 1; }
echo "floors: $checked includes between folders, each one down"
exit "$bad"
