#!/bin/sh
# Removes what `cmake --install` (make install) put under its prefix: the
# files its manifest lists, then the program's own folders (those named
# tessavar) once they are empty. Folders shared with other programs (bin,
# share/man/man1) stay.
#
#   scripts/uninstall.sh MANIFEST    build/release/install_manifest.txt
set -eu
manifest="${1:?usage: scripts/uninstall.sh INSTALL_MANIFEST}"
if [ ! -f "$manifest" ]; then
  echo "uninstall: no $manifest: nothing was installed from this build" >&2
  exit 1
fi
folders=""
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  # A file or a link, never a folder: rm -f does not follow the link.
  if [ -f "$file" ] || [ -L "$file" ]; then
    rm -f -- "$file"
    echo "removed $file"
  fi
  folder=$(dirname -- "$file")
  while case "$folder" in */tessavar | */tessavar/*) true ;; *) false ;; esac; do
    folders="$folders
$folder"
    folder=$(dirname -- "$folder")
  done
done < "$manifest"
# The deepest first, so that a folder is empty when its turn comes.
printf '%s\n' "$folders" | sort -ru | while IFS= read -r folder; do
  [ -n "$folder" ] || continue
  rmdir -- "$folder" 2>/dev/null && echo "removed $folder/" || true
done
