#!/bin/bash
# Two sshfs mounts of one folder, as two machines on one share see it: each
# mount is a client of its own with its own caches, and byte-range locks taken
# through one do not reach the other. For bench/shared_folder_trial and for
# two copies of the program tried by hand (see docs/shared-folder.md, the
# database lock). Needs root, /dev/fuse, sshfs and openssh-server (not among
# the build's packages: nothing in the tests needs them). sshd listens on
# 127.0.0.1 only, on a port of its own, with keys made for this run.
#   scripts/shared_folder_mounts.sh up <shared folder> <mount A> <mount B>
#   scripts/shared_folder_mounts.sh down <mount A> <mount B>
set -euo pipefail
port="${SHARE_SSH_PORT:-2222}"
state="${SHARE_STATE_DIR:-/tmp/qs-share-sshd}"

case "${1:-}" in
up)
    [ $# -eq 4 ] || { echo "usage: $0 up <shared folder> <mount A> <mount B>" >&2; exit 2; }
    shared="$(realpath -m "$2")"
    mkdir -p "$shared" "$3" "$4" "$state" /run/sshd
    [ -f "$state/host_key" ] || ssh-keygen -q -t ed25519 -N '' -f "$state/host_key"
    [ -f "$state/client_key" ] || ssh-keygen -q -t ed25519 -N '' -f "$state/client_key"
    cp "$state/client_key.pub" "$state/authorized_keys"
    cat >"$state/sshd_config" <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $state/host_key
PidFile $state/sshd.pid
AuthorizedKeysFile $state/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
StrictModes no
UsePAM no
Subsystem sftp internal-sftp
CONF
    if ! [ -f "$state/sshd.pid" ] || ! kill -0 "$(cat "$state/sshd.pid")" 2>/dev/null; then
        "$(command -v sshd || echo /usr/sbin/sshd)" -f "$state/sshd_config"
    fi
    for m in "$3" "$4"; do
        sshfs -p "$port" -o IdentityFile="$state/client_key",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null \
            "root@127.0.0.1:$shared" "$m"
    done
    echo "mounted $shared at $3 and $4"
    ;;
down)
    [ $# -eq 3 ] || { echo "usage: $0 down <mount A> <mount B>" >&2; exit 2; }
    fusermount -u "$2" || true
    fusermount -u "$3" || true
    [ -f "$state/sshd.pid" ] && kill "$(cat "$state/sshd.pid")" 2>/dev/null || true
    ;;
*)
    echo "usage: $0 up <shared folder> <mount A> <mount B> | down <mount A> <mount B>" >&2
    exit 2
    ;;
esac
