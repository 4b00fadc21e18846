#!/usr/bin/python3
"""The real program's MIDI output in a real X server: notes played with the real pointer, the
program then interrupted by a signal, cut off by its X server's end or ended from its menu, and
what it leaves behind read back by independent readers
(mido for the Standard MIDI File, sox for the WAV file). Also the options that end the program
before any window opens.

On a desktop (closebox: a window manager and a sound server on a null sink) the built-in
synthesiser plays through its real audio driver: what the sink's monitor heard has sound while
the notes play and silence once they have stopped, and the window manager's close box ends the
program with status 0 and a complete recording.

An audio file on a full disk (a small tmpfs, which only root can mount, in a mount namespace of
the test's own) is cut short with a header that says what it holds, and the program says so at
once, again at the end, and ends with a failure status. A second program started on the files
that one records into is refused, and the first one's take is whole. With nobody reading its
stderr, the program records as ever.

A take (and an audio file) ended by SIGKILL is a complete file of what was played up to its
last flush.

usage: midi_program.py PROGRAM played SIGTERM|SIGINT|SIGHUP|SIGQUIT|SIGINT_SIGTERM|display_lost|menu|closebox
       midi_program.py PROGRAM lost|silent|closed|full|shared|killed
       midi_program.py PROGRAM arguments
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

import mido

from midi_take import TakeFault, flushed_take, read_take
from user_window import exit_by_menu
from x11session import CHORD_INTERVAL, EXIT_WAIT_S, WINDOW_WAIT_S, Session, fail, \
    serverless_environment, slice_peaks, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from sounding import notes_left_sounding  # noqa: E402

CELLS_PLAYED = 6
FIRST_CELL = 30
SOUND_AFTER_S = 0.5       # silence before the first note, which the audio file must show

TEMPO_MS = 160            # the default wait before each played note
LONGEST_GAP_MS = 2000     # a generous bound for a loaded machine
SAME_MOMENT_MS = 5        # messages sent one after the other
PAN = 10
CENTRE_OF_LEFT_PAN = 95

SOUND_WINDOW_S = 0.25     # measured from each note-on
AUDIBLE_RMS = 0.005       # a General MIDI piano note is far above this
SILENT_MAX = 0.002        # dithered silence stays below this
HELD_NOTE_S = 1.0         # the hold timer stops a resting note after a second
RELEASE_S = 1.5           # a piano's release and the reverb's tail
QUIET_STRETCH_S = 1.0     # silence heard before the window is closed
SLICE_S = 0.01
AUDIBLE_PEAK = 0.003      # a slice with a note sounding, even a high one decaying, peaks above this
AUDIBLE_SHARE = 0.9       # of the slices while notes play

DISPLAY_LOST_STATUS = 1
DISPLAY_LOST_LINE = "tovarin: lost the connection to the X display '%s'\n"

MAIN_WIDTH = 370
FULL_DISK_BYTES = 64 * 1024
WAV_HEADER_BYTES = 44
SKIPPED = 77              # ctest's skip code for this test
IN_NAMESPACE = "TOVARIN_TEST_MOUNT_NAMESPACE"
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
TRUNCATED_BYTES = 4096    # the header passes, the samples are missing
FLUSHED_WITHIN_S = 5.0    # the take is flushed about once a second
OTHER_USER = 54321        # a user of no name: the kernel goes by the number


def sox_stat(wav, start_s, length_s):
    result = subprocess.run(["sox", wav, "-n", "trim", "%.3f" % start_s, "%.3f" % length_s, "stat"],
                            capture_output=True, text=True, check=True)
    values = {}
    for line in result.stderr.splitlines():
        name, _, value = line.partition(":")
        try:
            values[name.strip()] = float(value)
        except ValueError:
            pass
    return values


def read_messages(path):
    """The recorded messages with their times in milliseconds."""
    midi = mido.MidiFile(path)
    if midi.ticks_per_beat != 500:
        fail("expected one tick a millisecond, got %d ticks a quarter note" % midi.ticks_per_beat)
    messages = []
    ticks = 0
    for message in midi.tracks[0]:
        ticks += message.time
        if message.type == "set_tempo" and message.tempo != 500000:
            fail("expected 500000 microseconds a quarter note, got %d" % message.tempo)
        if not message.is_meta:
            messages.append((ticks, message))
    return messages


def check_recording(path):
    """Each note played: the pan, then the note-on and its chord note at once; note-ons a tempo
    step apart or more. Returns the note-on times."""
    messages = read_messages(path)
    note_on_times = []
    for i, (ms, message) in enumerate(messages):
        if message.channel != 0:
            fail("a message not on channel 1 at %d ms" % ms, message)
        if message.type != "control_change":
            continue
        group = messages[i:i + 3]
        if message.control != PAN or len(group) < 3 or group[-1][0] - ms > SAME_MOMENT_MS:
            fail("expected a pan, a note-on and its chord note at %d ms" % ms, group)
        (_, pan), (note_ms, note), (_, chord) = group
        if (note.type, chord.type) != ("note_on", "note_on") or (note.velocity, chord.velocity) != (127, 95):
            fail("expected the note-on and its chord note after the pan at %d ms" % ms, group)
        if chord.note != note.note + CHORD_INTERVAL or pan.value != max(0, CENTRE_OF_LEFT_PAN - note.note):
            fail("wrong pan or chord note at %d ms" % ms, group)
        if note_on_times and not TEMPO_MS <= note_ms - note_on_times[-1] <= LONGEST_GAP_MS:
            fail("note-ons %d ms apart" % (note_ms - note_on_times[-1]))
        note_on_times.append(note_ms)
    note_ons = [m for _, m in messages if m.type == "note_on" and m.velocity > 0]
    if len(note_ons) != 2 * len(note_on_times):
        fail("note-ons without their pan", note_ons)
    if len(note_on_times) < CELLS_PLAYED - 1:
        fail("only %d notes recorded" % len(note_on_times))
    check_ends_silent(messages)
    return note_on_times


def check_ends_silent(messages):
    sounding = notes_left_sounding(messages)
    if sounding:
        fail("the recording ends with notes on", sounding)


def check_wav_header(wav):
    """The header says exactly what the file holds, whatever ended the program; returns the
    frames it holds."""
    size = os.path.getsize(wav)
    with open(wav, "rb") as audio:
        header = audio.read(WAV_HEADER_BYTES)
    with wave.open(wav) as audio:
        frames, frame_bytes = audio.getnframes(), audio.getnchannels() * audio.getsampwidth()
    if int.from_bytes(header[4:8], "little") != size - 8 or WAV_HEADER_BYTES + frames * frame_bytes != size:
        fail("the header does not say what the %d bytes of the file hold" % size, header)
    return frames


def check_audio(wav, note_on_times):
    check_wav_header(wav)
    first_s = note_on_times[0] / 1000.0
    before = sox_stat(wav, 0.0, max(0.05, first_s - 0.3))
    if before.get("Maximum amplitude", 1.0) > SILENT_MAX:
        fail("sound before the first note", before)
    for ms in note_on_times:
        during = sox_stat(wav, ms / 1000.0, SOUND_WINDOW_S)
        if during.get("RMS     amplitude", 0.0) < AUDIBLE_RMS:
            fail("silence where the note at %d ms sounded" % ms, during)


def end_program(session, wid, closing):
    if closing == "closebox":
        session.click_close_box(wid)
        expected = [0]
    elif closing == "menu":
        end_program_by_menu(session, wid)
        expected = [0]
    elif closing == "display_lost":
        session.lose_display()
        expected = [DISPLAY_LOST_STATUS]
    else:
        # Signals in a row (SIGINT_SIGTERM): the later ones come while the first is handled, and
        # either may be the one the program ends by.
        numbers = [getattr(signal, name) for name in closing.split("_")]
        for number in numbers:
            session.app.send_signal(number)
        expected = [128 + number for number in numbers]
    status = session.app.wait(timeout=EXIT_WAIT_S)
    if status not in expected:
        fail("ended with status %d, expected one of %s" % (status, expected))
    if closing == "display_lost" and session.output() != DISPLAY_LOST_LINE % session.env["DISPLAY"]:
        fail("expected one line about the lost display", session.output())


def played(program, closing):
    with Session() as session:
        takes = session.path("takes")
        os.mkdir(takes)
        record = os.path.join(takes, "take.mid")
        wav = session.path("take.wav")
        session.launch(program, "--record", record, "--audio-file", wav)
        wid, window = session.window()
        origin = session.view_origin(window)
        time.sleep(SOUND_AFTER_S)  # a stretch of silence before the first note
        play_cells(session, origin)
        end_program(session, wid, closing)  # while the last note still sounds

        left = os.listdir(takes)
        if left != ["take.mid"]:
            fail("expected just the recording in its folder", left)
        note_on_times = check_recording(record)
        check_audio(wav, note_on_times)
        print("%d notes recorded and heard, ended by %s" % (len(note_on_times), closing))


def loudness(wav):
    """The 16-bit WAV's peak level (0..1) in each slice of SLICE_S."""
    return [peak / 32768.0 for peak in slice_peaks(wav, SLICE_S)[0]]


def heard(program):
    """Notes played through the sound server, recorded from its sink's monitor. The recording
    keeps nothing from before the first sound, so it is read from the first sound on."""
    with Session(window_manager=True, sound=True) as session:
        record = session.path("take.mid")
        heard_wav = session.path("heard.wav")
        recorder = session.record_sink(heard_wav)
        session.launch(program, "--record", record)
        wid, window = session.window()
        origin = session.view_origin(window)
        time.sleep(SOUND_AFTER_S)
        play_cells(session, origin)
        # Twice the stretch the check asks for: the sink's recording lags the take by a varying
        # amount, which once left too little silence at its end on a loaded machine.
        time.sleep(HELD_NOTE_S + RELEASE_S + 2 * QUIET_STRETCH_S)
        end_program(session, wid, "closebox")
        recorder.terminate()
        recorder.wait()

        if session.output():
            fail("the program should have nothing to say on a working desktop", session.output())
        note_on_times = check_recording(record)
        messages = read_messages(record)
        last_note_off_s = (messages[-1][0] - note_on_times[0]) / 1000.0
        levels = loudness(heard_wav)
        onset = next((i for i, level in enumerate(levels) if level > SILENT_MAX), None)
        if onset is None:
            fail("the sound server heard nothing while %d notes played" % len(note_on_times))
        playing_s = (note_on_times[-1] - note_on_times[0]) / 1000.0
        playing = levels[onset:onset + int(playing_s / SLICE_S)]
        if sum(level > AUDIBLE_PEAK for level in playing) < AUDIBLE_SHARE * len(playing):
            fail("the notes were heard only now and then", playing)
        quiet = levels[onset + int((last_note_off_s + RELEASE_S) / SLICE_S):]
        if len(quiet) < int(QUIET_STRETCH_S / 2 / SLICE_S) or max(quiet) > SILENT_MAX:
            fail("no silence heard after the last note had stopped", quiet)
        print("%d notes recorded and heard through the sound server, silence after; closed by the close box"
              % len(note_on_times))


def message_boxes(session, main_wid):
    """The program's visible windows other than its main window: its message boxes."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tovarin$"], env=session.env,
                           capture_output=True, text=True).stdout.split()
    return [wid for wid in found if wid != main_wid]


def answer_message_box(session, main_wid):
    """Waits for a message box and closes it with Return, as a user reads and confirms it."""
    deadline = time.monotonic() + WINDOW_WAIT_S
    while time.monotonic() < deadline and session.app.poll() is None:
        boxes = message_boxes(session, main_wid)
        if boxes:
            session.xdotool("windowfocus", "--sync", boxes[0], "key", "Return")
            return
        time.sleep(0.2)
    fail("no message box showed")


def main_window(session):
    """The main window (370 pixels wide), also while a message box of the same title shows."""
    deadline = time.monotonic() + WINDOW_WAIT_S
    while time.monotonic() < deadline:
        wid, window = session.window()
        if window[2] == MAIN_WIDTH:
            return wid, window
        for other in message_boxes(session, wid):
            geometry = session.client_geometry(other)
            if geometry[2] == MAIN_WIDTH:
                return other, geometry
        time.sleep(0.2)
    fail("the main window did not appear")


def play_cells(session, origin):
    session.play_cells(origin, range(FIRST_CELL, FIRST_CELL + CELLS_PLAYED))


def play_and_quit(session, wid, window, before_quit=None):
    play_cells(session, session.view_origin(window))
    if before_quit is not None:
        before_quit()
    end_program_by_menu(session, wid)


def recorded_without_sound(launch):
    """Played and quit with neither a sound server nor an ALSA device, whatever the machine has:
    the failure is told in a box, and the take (the notes' times returned) holds what was played.
    launch(session, record) starts the program."""
    with Session() as session:
        empty = session.path("alsa.conf")
        open(empty, "w").close()
        session.env.update(PULSE_SERVER="unix:" + session.path("no-such-server"), ALSA_CONFIG_PATH=empty)
        record = session.path("take.mid")
        launch(session, record)
        wid, window = main_window(session)
        answer_message_box(session, wid)
        session.close_title_page(wid)
        play_and_quit(session, wid, window)
        status = session.app.wait(timeout=EXIT_WAIT_S)
        if status != 0:
            fail("ended with status %d" % status)
        return check_recording(record)


def silent(program):
    """The built-in synthesiser cannot open (no sound output): the failure is told, and the
    recording still holds what was played."""
    note_on_times = recorded_without_sound(lambda session, record: session.launch(program, "--record", record))
    print("%d notes recorded without a sounding device" % len(note_on_times))


def closed(program):
    """Its stdout and stderr a pipe whose reader has gone (tovarin --record take.mid 2>&1 | head -1):
    the first line (no sound output) cannot be written, and the program goes on as ever, its take
    whole at the end."""
    def launch(session, record):
        reader, writer = os.pipe()
        os.close(reader)
        session.app = subprocess.Popen([program, "--record", record], env=session.env, stdout=writer, stderr=writer)
        os.close(writer)

    note_on_times = recorded_without_sound(launch)
    print("%d notes recorded with nobody reading stderr" % len(note_on_times))


def lost(program):
    """The recording's folder goes while the program runs: at the end a message box names the
    path and the fallback file, which holds the take, and the exit status says it failed."""
    with Session() as session:
        takes = session.path("takes")
        os.mkdir(takes)
        session.launch(program, "--record", os.path.join(takes, "take.mid"), "--audio-file", session.path("take.wav"))
        wid, window = main_window(session)
        play_and_quit(session, wid, window, before_quit=lambda: shutil.rmtree(takes))  # root writes read-only folders
        answer_message_box(session, wid)
        status = session.app.wait(timeout=EXIT_WAIT_S)
        kept = [name for name in os.listdir(session.home) if name.startswith("tovarin-") and name.endswith(".mid")]
        if status == 0 or len(kept) != 1:
            fail("expected a failure status and one fallback file, got %d and %s" % (status, kept))
        check_recording(os.path.join(session.home, kept[0]))
        print("the take was kept in %s, exit status %d" % (kept[0], status))


def full(program):
    """The audio file fills a small disk while notes play."""
    if os.geteuid() != 0:
        print("skipped: mounting a small tmpfs needs root")
        sys.exit(SKIPPED)
    if IN_NAMESPACE not in os.environ:
        os.environ[IN_NAMESPACE] = "1"
        os.execvp("unshare", ["unshare", "--mount", "--propagation", "private", sys.executable] + sys.argv)
    with Session() as session:
        disk = session.path("disk")
        os.mkdir(disk)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % FULL_DISK_BYTES, "tovarin-full", disk], check=True)
        try:
            fill_disk(session, program, os.path.join(disk, "take.wav"))
        finally:
            subprocess.run(["umount", "--lazy", disk], check=True)


def fill_disk(session, program, wav):
    session.launch(program, "--audio-file", wav)
    wid, window = main_window(session)
    deadline = time.monotonic() + WINDOW_WAIT_S
    while "cannot write the audio file" not in session.output():
        if time.monotonic() > deadline or session.app.poll() is not None:
            fail("no word on the full disk while the program runs", session.output())
        time.sleep(0.2)
    play_and_quit(session, wid, window)
    answer_message_box(session, wid)
    status = session.app.wait(timeout=EXIT_WAIT_S)
    said = session.output().count("No space left on device")
    if status != 1 or said != 2:
        fail("expected status 1 and the full disk said at once and at the end, got %d" % status, session.output())
    frames = check_wav_header(wav)
    print("the full disk said at once and at the end, status 1; the header says the %d frames kept" % frames)


def shared(program):
    with Session() as session:
        takes = session.path("takes")
        os.mkdir(takes)
        record, wav, link = (os.path.join(takes, name) for name in ("take.mid", "take.wav", "link.wav"))
        session.launch(program, "--record", record, "--audio-file", wav)
        wid, window = main_window(session)
        os.symlink("take.wav", link)
        for args in (["--record", record], ["--audio-file", link]):
            try:
                second = subprocess.run([program] + args, env=session.env, capture_output=True, text=True,
                                        timeout=EXIT_WAIT_S)
            except subprocess.TimeoutExpired:
                fail("a second program started on %s ran" % args[1])
            said = "tovarin: cannot write '%s': another Tovarin is recording into it\n" % args[1]
            if second.returncode != 2 or second.stderr != said:
                fail("%s: expected status 2 and one line, got %d" % (args, second.returncode), second.stderr)
        play_and_quit(session, wid, window)
        status = session.app.wait(timeout=EXIT_WAIT_S)
        if status != 0:
            fail("the first program ended with status %d" % status)
        note_on_times = check_recording(record)
        left = sorted(os.listdir(takes))
        if left != ["link.wav", "take.mid", "take.wav"]:
            fail("expected the take, the audio file and the link alone in their folder", left)
        print("a second program refused on each file; %d notes in the first one's take" % len(note_on_times))


def note_ons_flushed(record):
    """The note-ons in the take as it stands; none while a flush is half done."""
    take = flushed_take(record)
    return take.note_ons() if take else 0


def killed(program):
    with Session() as session:
        record, wav = session.path("take.mid"), session.path("take.wav")
        session.launch(program, "--record", record, "--audio-file", wav)
        wid, window = session.window()
        origin = session.view_origin(window)
        play_cells(session, origin)
        played = 2 * CELLS_PLAYED  # each note with its chord note
        if not wait_for(lambda: note_ons_flushed(record) >= played, FLUSHED_WITHIN_S):
            fail("the take holds %d note-ons %.0f s after they were played" % (note_ons_flushed(record),
                                                                               FLUSHED_WITHIN_S))
        session.play_cell(origin, FIRST_CELL)  # killed while it waits for the next flush
        session.app.kill()
        session.app.wait()
        try:
            take = read_take(record)
        except TakeFault as fault:
            fail("the take left by SIGKILL is not a complete Standard MIDI File: %s" % fault)
        if take.note_ons() < played:
            fail("the take left by SIGKILL holds %d of the %d note-ons flushed" % (take.note_ons(), played))
        check_wav_header(wav)
        print("killed in the middle of a take: a complete file of %d note-ons, and a whole WAV" % take.note_ons())


def end_program_by_menu(session, wid):
    """File > Exit without waiting: the program may first ask about the take."""
    session.xdotool("windowfocus", "--sync", wid)
    exit_by_menu(session)


def arguments(program):
    # No display: an option that opened a window would fail differently.
    env = serverless_environment()
    env["QT_QPA_PLATFORM"] = "xcb"
    # A folder of the test's own that is not there: a fixed name such as /nonexistent may exist.
    scratch = tempfile.TemporaryDirectory()
    missing = os.path.join(scratch.name, "missing")
    cases = [
        (["--bogus"], 2, "unknown option '--bogus'"),
        (["--midi-device", "no such device"], 2, "no MIDI output device matches 'no such device'"),
        (["--soundfont", missing + "/gm.sf2"], 2, "cannot read SoundFont '%s/gm.sf2'" % missing),
        (["--record", missing + "/take.mid"], 2, "cannot write '%s/take.mid'" % missing),
        (["--list-midi-devices"], 0, ""),
        (["--list-midi-devices", "--midi-device", "0000000000"], 0, ""),
    ]
    for args, status, message in cases:
        result = subprocess.run([program] + args, env=env, capture_output=True, text=True, timeout=EXIT_WAIT_S)
        if result.returncode != status or message not in result.stderr:
            fail("%s: exit %d" % (args, result.returncode), result.stdout, result.stderr)
    # A SoundFont whose header is whole and whose samples are missing, one whose chunks fit but
    # FluidSynth refuses (a chunk renamed), and a FIFO, which must not hang the start: one line of
    # our own each, none of the libraries'.
    with tempfile.TemporaryDirectory() as folder:
        with open(SOUNDFONT, "rb") as whole:
            font = whole.read()
        truncated = os.path.join(folder, "truncated.sf2")
        with open(truncated, "wb") as part:
            part.write(font[:TRUNCATED_BYTES])
        renamed = os.path.join(folder, "renamed.sf2")
        with open(renamed, "wb") as damaged:
            damaged.write(font.replace(b"pbag", b"pbaX", 1))  # the chunk's id: no sample holds these bytes
        fifo = os.path.join(folder, "fifo.sf2")
        os.mkfifo(fifo)
        for path, said in [
            (truncated, "'%s' is not a complete SoundFont" % truncated),
            (fifo, "cannot read SoundFont '%s': not a regular file" % fifo),
            (renamed, "FluidSynth cannot load the SoundFont '%s': Expected PDTA sub-chunk 'pbag' found invalid id "
                      "instead" % renamed),
        ]:
            result = subprocess.run([program, "--soundfont", path], env=env, capture_output=True, text=True,
                                    timeout=EXIT_WAIT_S)
            if result.returncode != 2 or result.stderr != "tovarin: %s\n" % said:
                fail("--soundfont %s: exit %d" % (path, result.returncode), result.stdout, result.stderr)
    refused_link(program, env)
    listing = subprocess.run([program, "--list-midi-devices"], env=env, capture_output=True, text=True).stdout
    lines = listing.splitlines()
    if lines and lines[0] != "No MIDI output devices.":
        marked = [line for line in lines if line.startswith("* ")]
        if len(marked) != 1 or not marked[0].endswith(", default]"):
            fail("the default device should be the one marked", listing)
        chosen = subprocess.run([program, "--list-midi-devices", "--midi-device", "0"], env=env,
                                capture_output=True, text=True).stdout.splitlines()
        if not chosen[0].startswith("* 0  "):
            fail("--midi-device 0 should mark the first device", chosen)
    print("bad arguments refused, devices listed")


def refused_link(program, env):
    """Another user's link as the take, in a shared folder: refused at the start with its name, its
    target untouched. Only root can give a link to another user."""
    if os.geteuid() != 0:
        print("another user's link not tried: only root can make one")
        return
    with tempfile.TemporaryDirectory() as folder:
        shared, target = os.path.join(folder, "shared"), os.path.join(folder, "precious")
        os.mkdir(shared)
        os.chmod(shared, 0o1777)
        with open(target, "w") as precious:
            precious.write("precious")
        link = os.path.join(shared, "take.mid")
        os.symlink(target, link)
        os.lchown(link, OTHER_USER, OTHER_USER)
        result = subprocess.run([program, "--record", link], env=env, capture_output=True, text=True,
                                timeout=EXIT_WAIT_S)
        said = "tovarin: cannot write '%s': '%s' is another user's link in a shared folder\n" % (link, link)
        with open(target) as precious:
            kept = precious.read()
        if result.returncode != 2 or result.stderr != said or kept != "precious":
            fail("another user's link: exit %d, the target holds %r" % (result.returncode, kept), result.stderr)


def main():
    program, mode = sys.argv[1], sys.argv[2]
    if mode == "played" and sys.argv[3] == "closebox":
        heard(program)
    elif mode == "played":
        played(program, sys.argv[3])
    elif mode == "lost":
        lost(program)
    elif mode == "silent":
        silent(program)
    elif mode == "closed":
        closed(program)
    elif mode == "full":
        full(program)
    elif mode == "shared":
        shared(program)
    elif mode == "killed":
        killed(program)
    else:
        arguments(program)


if __name__ == "__main__":
    main()
