#!/usr/bin/env python3
"""Rewrites a content-package folder's manifest.json with the SHA-256 of every package in it.

Usage: make_manifest.py [FOLDER]   (default: assets/dlc beside this repository's tools/)
"""
import hashlib
import json
import pathlib
import sys


def main() -> None:
    root = pathlib.Path(__file__).resolve().parents[2]
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "dlc"
    manifest = {}
    for package in sorted(folder.glob("*.json")):
        if package.name == "manifest.json":
            continue
        manifest[package.stem] = hashlib.sha256(package.read_bytes()).hexdigest()
    (folder / "manifest.json").write_text(json.dumps(manifest, indent=2) + "\n", encoding="utf-8")
    print(f"{folder / 'manifest.json'}: {len(manifest)} packages")


if __name__ == "__main__":
    main()
