#!/usr/bin/env python3
"""Writes Claude Code style logs for benchmarks and end-to-end tests.

    claude-logs.py ROOT MEGABYTES [DAYS] [SEED]

Creates ROOT/.claude/projects/<project>/<session>.jsonl, about MEGABYTES in all (two files and about
200 usage lines per megabyte), spread over DAYS days (default 7) that end now. Each session holds
assistant lines with a message id, a request id and usage counts, bulky user and tool-result lines
around them, and about one message in ten logged twice. Each file's modification time is the time of
its last line. Prints the number of distinct usage records and their token sum on one line as JSON.
"""

import json
import os
import random
import sys
import time
import uuid


def stamp(seconds):
    whole = int(seconds)
    millis = int((seconds - whole) * 1000)
    return time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(whole)) + ".%03dZ" % millis


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    megabytes = float(argv[2])
    days = float(argv[3]) if len(argv) > 3 else 7.0
    seed = int(argv[4]) if len(argv) > 4 else 1
    rng = random.Random(seed)
    now = time.time()
    start = now - days * 86400 + 60

    files = max(1, int(round(megabytes * 2)))
    file_bytes = int(megabytes * 1024 * 1024 / files)
    usage_per_file = max(1, int(round(megabytes * 200 / files)))
    alphabet = "abcdefghijklmnopqrstuvwxyz     "
    filler = "".join(rng.choice(alphabet) for _ in range(1 << 16))
    projects = ["-home-user-%s" % name for name in ("atlas", "borealis", "cinder", "dune", "ember")]

    # Sessions in time order; the last one ends now.
    span = (now - start) / files
    records = 0
    tokens = 0
    for index in range(files):
        begin = start + index * span
        end = begin + span * 0.9 if index < files - 1 else now
        project = os.path.join(root, ".claude", "projects", projects[index % len(projects)])
        os.makedirs(project, exist_ok=True)
        session = str(uuid.UUID(int=rng.getrandbits(128)))
        path = os.path.join(project, session + ".jsonl")
        bulky = max(0, (file_bytes - usage_per_file * 900) // max(1, usage_per_file))
        lines = []
        last = begin
        for n in range(usage_per_file):
            t = begin + (end - begin) * (n + 1) / usage_per_file
            last = t
            text = filler[rng.randrange(0, len(filler) - bulky - 1):][:bulky] if bulky else ""
            lines.append(json.dumps({
                "parentUuid": str(uuid.UUID(int=rng.getrandbits(128))), "isSidechain": False,
                "userType": "external", "cwd": "/home/user/project", "sessionId": session,
                "type": "user" if n % 2 else "tool_result",
                "message": {"role": "user", "content": [{"type": "tool_result", "content": text}]},
                "uuid": str(uuid.UUID(int=rng.getrandbits(128))), "timestamp": stamp(t - 1),
            }, separators=(",", ":")))
            usage = {
                "input_tokens": rng.randrange(1, 400),
                "cache_creation_input_tokens": rng.randrange(0, 4000),
                "cache_read_input_tokens": rng.randrange(0, 40000),
                "output_tokens": rng.randrange(1, 2000),
                "service_tier": "standard",
            }
            line = json.dumps({
                "parentUuid": str(uuid.UUID(int=rng.getrandbits(128))), "isSidechain": False,
                "userType": "external", "cwd": "/home/user/project", "sessionId": session,
                "version": "1.0.0", "type": "assistant",
                "message": {
                    "id": "msg_%032x" % rng.getrandbits(128), "type": "message", "role": "assistant",
                    "model": "claude-model", "content": [{"type": "text", "text": filler[:400]}],
                    "stop_reason": None, "usage": usage,
                },
                "requestId": "req_%024x" % rng.getrandbits(96),
                "uuid": str(uuid.UUID(int=rng.getrandbits(128))), "timestamp": stamp(t),
            }, separators=(",", ":"))
            lines.append(line)
            if rng.random() < 0.1:
                lines.append(line)
            records += 1
            tokens += usage["input_tokens"] + usage["output_tokens"] + usage["cache_creation_input_tokens"]
        with open(path, "w", encoding="utf-8") as out:
            out.write("\n".join(lines))
            out.write("\n")
        os.utime(path, (last, last))
    print(json.dumps({"records": records, "tokens": tokens}))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
