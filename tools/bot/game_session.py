"""One running `oatvale --headless --script -`: the bot writes script lines to its standard input
and reads state dumps back. Also watches the process: exit code, stderr, resident memory."""
import json
import os
import subprocess
import time


class GameDied(Exception):
    pass


class GameSession:
    def __init__(self, game, data_dir, now, dt, seed, size, log_dir):
        self.data_dir = data_dir
        self.dump_path = os.path.join(log_dir, "dump.json")
        self.stderr_path = os.path.join(log_dir, "stderr-%s.txt" % now.replace(":", ""))
        self.stderr_file = open(self.stderr_path, "w")
        self.width, self.height = size
        args = [game, "--headless", "--data-dir", data_dir, "--now", now, "--dt", str(dt), "--seed", str(seed),
                "--size", "%dx%d" % size, "--script", "-"]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=self.stderr_file, text=True, bufsize=1)
        self.dumps = 0
        self.dump_seconds = 0.0
        self.peak_rss_kb = 0
        self.last_rss_kb = 0

    def send(self, *lines):
        if self.proc.poll() is not None:
            raise GameDied("the game exited with %d" % self.proc.returncode)
        try:
            self.proc.stdin.write("".join(line + "\n" for line in lines))
            self.proc.stdin.flush()
        except BrokenPipeError as e:
            raise GameDied("the game closed its input") from e

    def dump(self):
        """Writes a dump and waits until it is whole: the file appears once the command ran."""
        try:
            os.remove(self.dump_path)
        except FileNotFoundError:
            pass
        started = time.time()
        self.send("dump " + self.dump_path)
        delay = 0.0005
        while True:
            if os.path.exists(self.dump_path):
                try:
                    with open(self.dump_path) as f:
                        state = json.load(f)
                    break
                except ValueError:
                    pass  # still being written
            if self.proc.poll() is not None:
                raise GameDied("the game exited with %d" % self.proc.returncode)
            time.sleep(delay)
            delay = min(delay * 2, 0.02)
        self.dumps += 1
        self.dump_seconds += time.time() - started
        self.sample_memory()
        return state

    def sample_memory(self):
        try:
            with open("/proc/%d/status" % self.proc.pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        self.last_rss_kb = int(line.split()[1])
                    elif line.startswith("VmHWM:"):
                        self.peak_rss_kb = int(line.split()[1])
        except FileNotFoundError:
            pass

    def quit(self):
        """Ends the run as a player leaving: the game saves on its way out. Answers the exit code."""
        self.sample_memory()
        try:
            self.send("quit")
            self.proc.stdin.close()
        except GameDied:
            pass
        code = self.proc.wait(timeout=120)
        self.stderr_file.close()
        return code

    def stderr_lines(self):
        with open(self.stderr_path) as f:
            return [line.rstrip("\n") for line in f]
