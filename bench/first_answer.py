#!/usr/bin/env python3
"""Time from process start to the first 200 on GET /api/scenarios, median of N starts."""
import http.client
import os
import statistics
import subprocess
import sys
import tempfile
import time


def one_start(binary, scenario_dir, port):
    home = tempfile.mkdtemp(prefix="varnok-bench-")
    env = dict(os.environ, HOME=home, VARNOK_PORT=str(port), VARNOK_SCENARIO_DIR=scenario_dir)
    env.pop("VARNOK_ACCESS_KEY", None)
    t0 = time.perf_counter()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            try:
                conn = http.client.HTTPConnection("127.0.0.1", port, timeout=1)
                conn.request("GET", "/api/scenarios")
                if conn.getresponse().status == 200:
                    return (time.perf_counter() - t0) * 1000.0
            except OSError:
                pass
            if proc.poll() is not None:
                raise SystemExit("sidecar exited during start-up")
            time.sleep(0.0005)
    finally:
        proc.kill()
        proc.wait()
        subprocess.run(["rm", "-rf", home])


def main():
    binary, shipped, empty, port, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    full, bare = [], []
    for _ in range(runs):  # interleaved so both see the same machine load
        full.append(one_start(binary, shipped, port))
        bare.append(one_start(binary, empty, port))
    mf, mb = statistics.median(full), statistics.median(bare)
    print(f"first answer, shipped catalogue : median {mf:7.1f} ms over {runs} starts (goal < 100 ms)")
    print(f"first answer, empty catalogue   : median {mb:7.1f} ms over {runs} starts")
    print(f"ratio shipped / empty           : {mf / mb:7.2f} (goal < 1.5)")


if __name__ == "__main__":
    main()
