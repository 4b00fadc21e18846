#!/usr/bin/env bash
# Runs a command with a /dev/shm of its own. JACK keeps its servers' registry, sockets and
# semaphores there: a server killed with its test leaves its entry in the machine's registry,
# which holds eight servers and reclaims an entry only for a server of the same name, so a few
# killed runs would stop every later JACK server from starting. The desktop's own JACK is neither
# seen nor touched either. Where no mount namespace can be made, the command runs as it is.
set -euo pipefail
mount_shm='mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs /dev/shm'
if [ "$(id -u)" = 0 ]; then
  namespace=(unshare --mount --propagation private --)
  inner='exec "$@"'
else
  # A user namespace lets an unprivileged user mount; a second one gives the test its own ids back.
  namespace=(unshare --user --map-root-user --mount --propagation private --)
  inner="exec unshare --user --map-user=$(id -u) --map-group=$(id -g) -- \"\$@\""
fi
if ! "${namespace[@]}" sh -c "$mount_shm" 2>/dev/null; then
  echo "own_shm: no mount namespace here; the test shares the machine's /dev/shm" >&2
  exec "$@"
fi
exec "${namespace[@]}" sh -c "$mount_shm && $inner" sh "$@"
