"""Runs korm on a pseudo terminal of its own a few times and prints the best
time to the first complete screen (ms), the CPU time of starting, closing the
About dialog and quitting (ms), and the resident size after start-up (MB).
Used by bench/startup.sh."""
import os
import pty
import select
import sys
import time


def read_until(fd, needle, limit):
    data = b""
    end = time.monotonic() + limit
    while needle not in data:
        left = end - time.monotonic()
        if left <= 0:
            return None
        r, _, _ = select.select([fd], [], [], left)
        if not r:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return None
        if not chunk:
            return None
        data += chunk
    return data


def drain(fd, quiet):
    """Reads until the program falls quiet; returns the time of the last byte."""
    last = time.monotonic()
    while True:
        r, _, _ = select.select([fd], [], [], quiet)
        if not r:
            return last
        try:
            if not os.read(fd, 65536):
                return last
        except OSError:
            return last
        last = time.monotonic()


def main():
    korm, runs = sys.argv[1], int(sys.argv[2])
    best_first, best_cpu, best_rss = 1e9, 1e9, 1e9
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for _ in range(runs):
        start = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            os.execve(korm, [korm], env)
        # The first screen is complete when the output that shows the About
        # dialog is over.
        if read_until(fd, b"Version 2.11", 5) is None:
            print("nan nan nan")
            return
        first = (drain(fd, 0.05) - start) * 1000
        with open(f"/proc/{pid}/status") as f:
            rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:")) / 1024
        os.write(fd, b"\r")
        drain(fd, 0.1)
        os.write(fd, b"\x1bx")
        _, _, usage = os.wait4(pid, 0)
        cpu = (usage.ru_utime + usage.ru_stime) * 1000
        os.close(fd)
        best_first = min(best_first, first)
        best_cpu = min(best_cpu, cpu)
        best_rss = min(best_rss, rss)
    print(f"{best_first:.1f} {best_cpu:.1f} {best_rss:.1f}")


def split_rows(path):
    """The bytes of a captured output sent to the menu rows (not the top or
    bottom line) and to the rest, told apart by the absolute cursor moves."""
    import re
    data = open(path, "rb").read()
    menu = 0
    row = None
    for part in re.split(rb"(\x1b\[\d+;\d+H)", data):
        m = re.fullmatch(rb"\x1b\[(\d+);\d+H", part)
        if m:
            row = int(m.group(1))
        if row not in (None, 1, 25):
            menu += len(part)
    print(menu, len(data) - menu)


if __name__ == "__main__":
    if sys.argv[1] == "--rows":
        split_rows(sys.argv[2])
    else:
        main()
