#!/usr/bin/python3
"""The real program's performance without a window, as a batch would run it: no display, a
sound server's socket that must hear nothing, a settings folder that must stay empty.

  same     two runs of a place file and seed give the same bytes; the WAV lasts as long as the
           take and its closing silence; a run without --seed says its seed, which plays the same
           piece again; nothing of the X11 platform is loaded and stderr holds nothing else
  refused  bad command lines and bad places: status 2, one line, no file written
  sigterm  SIGTERM halfway (seen in the progress line on a terminal) leaves a whole WAV and a
           whole take, every note ended
  tuned    with --tuning just the take starts with the tuning messages of every key in just
           intonation, then plays the untuned take's messages; the first note of the WAV is heard
           at its key's just pitch, within a cent, against the same note untuned

usage: perform_program.py PROGRAM same|refused|sigterm|tuned
"""
import glob
import math
import os
import pty
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time
import wave

import mido

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from pitch import left_channel, measured_cents  # noqa: E402
from sounding import notes_left_sounding  # noqa: E402

SAMPLE_RATE = 48000
CLOSING_SILENCE_MS = 1000  # after the last chord's note-off
RUN_TIMEOUT_S = 60
# A place zoomed in, on another scale, tempo, meter and voice than the start's.
PLACE = '\n'.join(['tovarin-place 1.0', 'centre-x = %s' % (-0.7454285).hex(), 'centre-y = %s' % 0.113009.hex(),
                   'span = %s' % 0.05.hex(), 'scale = oki', 'data-line = 33', 'spin = 33', 'modulation = 1',
                   'cells-modulated = 0', 'cell-shift = 0', 'transposition = -2', 'scale-high = 74',
                   'scale-low = 36', 'tempo = 70', 'cut = 0', 'meter = 2', 'voice = 7', 'reverb = 40',
                   'chorus = 20', 'modulation-depth = 0', 'chord-interval = 12', ''])
# Its first note alone for a while, on the church organ's steady wave without reverb or chorus, for
# its pitch.
STEADY_PLACE = PLACE.replace('tempo = 70', 'tempo = 320').replace('reverb = 40', 'reverb = 0').replace(
    'chorus = 20', 'chorus = 0')
# 5-limit just intonation on C, as its ratios define it, degree 0 on key 60.
JUST_RATIOS = [1, 16 / 15, 9 / 8, 6 / 5, 5 / 4, 4 / 3, 45 / 32, 3 / 2, 8 / 5, 5 / 3, 9 / 5, 15 / 8]
MEASURED_FROM_MS = 60  # past the attack, in the note's 320 ms
MEASURED_MS = 240
PERIODS_SPANNED = 24
CENT_TOLERANCE = 1.0


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


class Batch:
    """A folder of the run's own, and an environment with no display and a silent server."""

    def __init__(self, program):
        self.program = os.path.abspath(program)
        self.dir = tempfile.mkdtemp(prefix='tovarin-perform-')
        runtime = os.path.join(self.dir, 'runtime')
        os.makedirs(os.path.join(runtime, 'pulse'))
        os.chmod(runtime, 0o700)
        self.config = os.path.join(self.dir, 'config')
        os.mkdir(self.config)
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        native = os.path.join(runtime, 'pulse', 'native')
        self.server.bind(native)
        self.server.listen(4)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'XAUTHORITY')}
        self.env.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=self.config,
                        PULSE_SERVER='unix:' + native, HOME=self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def run(self, *args, env=None):
        return subprocess.run([self.program, *args], env=dict(self.env, **(env or {})), cwd=self.dir,
                              capture_output=True, text=True, timeout=RUN_TIMEOUT_S)

    def expect_untouched(self):
        if select.select([self.server], [], [], 0)[0]:
            fail('the sound server was called')
        if os.listdir(self.config):
            fail('settings were written: %s' % os.listdir(self.config))


def take_of(path):
    """The take's messages with their times in milliseconds (one tick a millisecond)."""
    messages, now = [], 0
    for message in mido.MidiFile(path).tracks[0]:
        now += message.time
        if not message.is_meta:
            messages.append((now, message))
    return messages


def expect_whole_wav(path):
    """The frames the header says the file holds, all there."""
    with wave.open(path) as w:
        if (w.getframerate(), w.getnchannels(), w.getsampwidth()) != (SAMPLE_RATE, 2, 2):
            fail('%s: not the synthesiser\'s format' % path)
        frames = w.getnframes()
        if len(w.readframes(frames)) != frames * 4:
            fail('%s: its header says more than it holds' % path)
    return frames


def expect_notes_ended(take):
    sounding = notes_left_sounding(take)
    if sounding:
        fail('notes left sounding at the end of the take: %s' % sounding)


def case_same(batch):
    with open(batch.path('garden.tovarin'), 'w') as f:
        f.write(PLACE)
    outputs = []
    for run in ('first', 'second'):
        wav, mid = batch.path(run + '.wav'), batch.path(run + '.mid')
        done = batch.run('--perform', 'garden.tovarin', '--seed', '7', '--audio-file', wav, '--record', mid,
                         env={'LD_DEBUG': 'files', 'LD_DEBUG_OUTPUT': batch.path('loaded-' + run)})
        if done.returncode != 0 or done.stderr:
            fail('%s run: status %d, stderr %r' % (run, done.returncode, done.stderr))
        with open(wav, 'rb') as w, open(mid, 'rb') as m:
            outputs.append((w.read(), m.read()))
    batch.expect_untouched()
    if outputs[0] != outputs[1]:
        fail('two runs of the same place and seed differ')

    loaded = ''.join(open(p).read() for p in glob.glob(batch.path('loaded-first*')))
    if 'libqoffscreen' not in loaded or 'libqxcb' in loaded:
        fail('not the offscreen platform alone: %s' % sorted(set(re.findall(r'libq\w+', loaded))))

    take = take_of(batch.path('first.mid'))
    notes = [m for _, m in take if m.type == 'note_on' and m.velocity > 0]
    if len(notes) < 200 or not {100, 127} <= {m.velocity for m in notes}:
        fail('not a performance with the accents of 3/1: %d notes, velocities %s'
             % (len(notes), sorted({m.velocity for m in notes})))
    expect_notes_ended(take)
    frames = expect_whole_wav(batch.path('first.wav'))
    if frames != (take[-1][0] + CLOSING_SILENCE_MS) * SAMPLE_RATE // 1000:
        fail('the WAV holds %d frames for a take ending at %d ms' % (frames, take[-1][0]))

    # Without --seed the seed is said, and it plays the piece again.
    said = batch.run('--perform', 'garden.tovarin', '--record', batch.path('timed.mid'))
    seed = re.fullmatch(r'tovarin: seed (\d+) \(--seed \1 plays this piece again\)\n', said.stderr)
    if said.returncode != 0 or not seed:
        fail('without --seed: status %d, stderr %r' % (said.returncode, said.stderr))
    again = batch.run('--perform', 'garden.tovarin', '--seed', seed.group(1), '--record', batch.path('again.mid'))
    if again.returncode != 0 or open(batch.path('timed.mid'), 'rb').read() != open(batch.path('again.mid'),
                                                                                   'rb').read():
        fail('the seed said does not play the same piece')


REFUSED = [
    # arguments, the line said
    (['--perform'], 'tovarin: --perform needs --audio-file, --record or both'),
    (['--perform', '--record', 'out.mid', '--midi-device', '0'], 'tovarin: --midi-device has no meaning with --perform'),
    (['--perform', '--record', 'out.mid', '--midi-port', 'jack'], 'tovarin: --midi-port has no meaning with --perform'),
    (['--perform', '--record', 'out.mid', '--audio-driver', 'auto'],
     'tovarin: --audio-driver has no meaning with --perform'),
    (['--perform', '--record', 'out.mid', '--place', 'tovarin-place 1.0 nonsense'],
     'tovarin: cannot read the place of --place: '),
    (['--perform', '--record', 'out.mid', 'bad.tovarin'], "tovarin: cannot open 'bad.tovarin' line 2: "),
    (['--perform', '--record', 'out.mid', 'missing.tovarin'],
     "tovarin: cannot open 'missing.tovarin': No such file or directory"),
    (['--perform', '--audio-file', 'out.wav', '--soundfont', 'bad.tovarin'], "tovarin: 'bad.tovarin' is not a SoundFont"),
    (['--perform', '--record', 'no/such/folder/out.mid'], "tovarin: cannot write 'no/such/folder/out.mid': "),
    (['--perform', '--record', 'out.mid', '--seed', '-1'], 'tovarin: --seed takes a whole number'),
]


def case_refused(batch):
    with open(batch.path('bad.tovarin'), 'w') as f:
        f.write('tovarin-place 1.0\nscale = 99\n')
    for arguments, line in REFUSED:
        done = batch.run(*arguments)
        first = done.stderr.splitlines()[0] if done.stderr else ''
        if done.returncode != 2 or not first.startswith(line) or len(done.stderr.splitlines()) > 2:
            fail('%s: status %d, stderr %r' % (' '.join(arguments), done.returncode, done.stderr))
        if glob.glob(batch.path('out.*')):
            fail('%s: wrote %s' % (' '.join(arguments), glob.glob(batch.path('out.*'))))
    batch.expect_untouched()


def case_sigterm(batch):
    wav, mid = batch.path('cut.wav'), batch.path('cut.mid')
    pid, terminal = pty.fork()
    if pid == 0:
        os.chdir(batch.dir)
        os.execve(batch.program, [batch.program, '--perform', '--seed', '3', '--audio-file', wav, '--record', mid],
                  batch.env)
    seen, deadline = b'', time.monotonic() + RUN_TIMEOUT_S
    while time.monotonic() < deadline:
        try:
            seen += os.read(terminal, 256)
        except OSError:
            break
        shares = re.findall(rb'performing\.\.\. +(\d+)%', seen)
        if shares and int(shares[-1]) >= 30:
            os.kill(pid, signal.SIGTERM)
            break
    _, status = os.waitpid(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 128 + signal.SIGTERM:
        fail('not ended by SIGTERM as asked (status %r); the terminal saw %r' % (status, seen[-200:]))
    take = take_of(mid)
    expect_notes_ended(take)
    frames = expect_whole_wav(wav)
    if not 10 * SAMPLE_RATE < frames < 40 * SAMPLE_RATE or frames < take[-1][0] * SAMPLE_RATE // 1000:
        fail('cut at %d frames, the take at %d ms: not halfway, or the sound behind the take'
             % (frames, take[-1][0]))
    batch.expect_untouched()


def just_cents(key):
    octave, degree = divmod(key - 60, 12)
    return 6000 + 1200 * octave + 1200 * math.log2(JUST_RATIOS[degree])


def tuning_of(messages):
    """Each key's cents as the real-time single-note tuning changes of program 0 say them."""
    cents = {}
    for m in messages:
        data = list(m.data)
        if data[:5] != [0x7F, 0x7F, 0x08, 0x02, 0x00] or len(data) != 6 + 4 * data[5]:
            fail('not a single-note tuning change of program 0: %s' % m.hex())
        for i in range(6, len(data), 4):
            key, semitone, high, low = data[i:i + 4]
            cents[key] = 100 * (semitone + (high << 7 | low) / 16384)
    return cents


def case_tuned(batch):
    with open(batch.path('steady.tovarin'), 'w') as f:
        f.write(STEADY_PLACE)
    for run, tuning in (('plain', []), ('just', ['--tuning', 'just'])):
        done = batch.run('--perform', 'steady.tovarin', '--seed', '7', '--audio-file', batch.path(run + '.wav'),
                         '--record', batch.path(run + '.mid'), *tuning)
        if done.returncode != 0 or done.stderr:
            fail('%s run: status %d, stderr %r' % (run, done.returncode, done.stderr))
    plain, just = take_of(batch.path('plain.mid')), take_of(batch.path('just.mid'))

    sysex = [m for _, m in just if m.type == 'sysex']
    if len(sysex) != 2 or just[:2] != [(0, m) for m in sysex]:
        fail('the take does not start with two tuning messages alone: %s' % [m.type for _, m in just[:4]])
    tuned = tuning_of(sysex)
    wrong = [key for key in range(128) if abs(tuned.get(key, -1) - just_cents(key)) > 0.01]
    if wrong:
        fail('keys not in just intonation in the take: %s' % wrong)
    # Then tuning program 0 selected on every channel but the drums', and the untuned take.
    rest = just[2:]
    selects = [m for _, m in rest[:120] if m.type == 'control_change' and m.control in (100, 101, 6)]
    if len(selects) != 120 or {m.channel for m in selects} != set(range(16)) - {9}:
        fail('the tuning program is not selected on the channels: %s' % rest[:8])
    if rest[120:] != plain:
        fail('the tuned take plays other messages than the untuned one')

    ms, key = next((t, m.note) for t, m in plain if m.type == 'note_on' and m.velocity > 0)
    expected = just_cents(key) - 100 * key
    if abs(expected) < 5:
        fail('key %d sounds nearly as untuned in just intonation: the fixture shows nothing' % key)
    heard = {}
    for run in ('plain', 'just'):
        x, rate = left_channel(batch.path(run + '.wav'), (ms + MEASURED_FROM_MS) / 1000, MEASURED_MS / 1000)
        heard[run] = measured_cents(x, rate, 100 * key + (expected if run == 'just' else 0), PERIODS_SPANNED)
    shift = heard['just'] - heard['plain']
    if abs(shift - expected) > CENT_TOLERANCE:
        fail('key %d heard %.2f cents from its untuned pitch, its tuning %.2f' % (key, shift, expected))
    print('key %d heard %.2f cents from its untuned pitch, its tuning %.2f' % (key, shift, expected))
    batch.expect_untouched()


def main():
    program, case = sys.argv[1], sys.argv[2]
    {'same': case_same, 'refused': case_refused, 'sigterm': case_sigterm, 'tuned': case_tuned}[case](Batch(program))
    print('PASS')


if __name__ == '__main__':
    main()
