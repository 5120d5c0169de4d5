# Sourced by the screenshot scripts: a scratch folder ($work) and a WebDAV server of rclone's on a free
# loopback port ($port; user hollow, password lantern), both gone when the script exits.
work=$(mktemp -d)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/served"
rclone serve webdav "$work/served" --addr "127.0.0.1:$port" --user hollow --pass lantern --config "$work/rclone.conf" \
    > "$work/rclone.log" 2>&1 &
server=$!
trap 'kill $server; rm -rf "$work"' EXIT
sleep 2
