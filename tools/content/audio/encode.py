"""MP3 encoding with lame: fixed options and no tags, so the same samples give the same bytes."""
import os
import subprocess
import tempfile
import wave

from .synth import RATE, to_pcm16


def write_mp3(path, signal, bitrate, channels=1):
    """Encodes float samples (mono array, or a 2 x n array for stereo) at a constant bit rate into path."""
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "in.wav")
        with wave.open(source, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(to_pcm16(signal))
        cmd = ["lame", "--quiet", "-m", "m" if channels == 1 else "j", "--cbr", "-b", str(bitrate), "-q", "2",
               "--noreplaygain", source, path]
        done = subprocess.run(cmd, capture_output=True)
        if done.returncode != 0:
            raise RuntimeError("lame failed on %s: %s" % (path, done.stderr.decode(errors="replace").strip()))
