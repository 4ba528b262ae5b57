#!/usr/bin/env python3
"""Measures how fair the game is: mortal runs of `playtest run` over many seeds, one row per
profile, mode and character, and a table of what they came to (docs/content.md, "Balance").

    tools/playtest/balance.py --playtest build/release/bin/playtest [--seeds 30] [--jobs 3]
    tools/playtest/balance.py --playtest ... --purchase 4     # the gems of a new player's first runs
    tools/playtest/balance.py --playtest ... --books          # every character with every book

Each run is niced; at most --jobs run at once. The first form prints the Markdown table; the
second plays that many runs one after another in one data folder from a fresh profile and prints
the gems after each; the third plays a whole --immortal run of every character with every book of
it on a maxed profile.
"""

import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

CHARACTERS = ["Archer", "Knight", "Wizard", "Fireman", "Healman", "PlagueDoctor"]


def Rows(seeds, characterSeeds):
    """(profile, mode, character, seeds): the rows of the table."""
    rows = [("fresh", "Normal", "Archer", seeds), ("maxed", "Normal", "Archer", seeds),
            ("fresh", "Hard", "Archer", seeds), ("maxed", "Hard", "Archer", seeds)]
    rows += [("maxed", "Normal", character, characterSeeds) for character in CHARACTERS[1:]]
    return rows


def Play(playtest, content, seed, profile, mode, character, data=None):
    command = ["nice", playtest, "run", "--seed", str(seed), "--mode", mode, "--profile", profile]
    if character != "Archer":
        command += ["--character", character]
    if content:
        command += ["--content", content]
    if data:
        command += ["--data", data]
    done = subprocess.run(command, capture_output=True, text=True)
    lines = done.stdout.strip().splitlines()
    try:
        return json.loads(lines[-1])
    except (IndexError, json.JSONDecodeError):
        return {"result": "broken", "level": 0, "gameSeconds": 0, "exceptions": 1, "error": done.stderr[-400:]}


def Table(arguments):
    rows = Rows(arguments.seeds, arguments.character_seeds)
    if arguments.rows:
        rows = [row for row in rows if "/".join(row[:3]) in arguments.rows.split(",")]
    jobs = [(row, seed) for row in rows for seed in range(1, row[3] + 1)]
    results = {row: [] for row in rows}
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        futures = {pool.submit(Play, arguments.playtest, arguments.content, seed, *row[:3]): (row, seed)
                   for row, seed in jobs}
        for future in concurrent.futures.as_completed(futures):
            row, seed = futures[future]
            outcome = future.result()
            outcome["seed"] = seed
            results[row].append(outcome)
            print(f"{'/'.join(row[:3])} seed {seed}: {outcome['result']} at level {outcome['level']}, "
                  f"{outcome['gameSeconds'] / 60:.1f} min", file=sys.stderr, flush=True)
    print("| profile / mode / character | runs | cleared level 1 | finished | median level reached "
          "| median minutes of a finished run | exceptions, stuck |")
    print("|---|---|---|---|---|---|---|")
    for row in rows:
        outcomes = results[row]
        cleared = sum(1 for o in outcomes if o["level"] >= 2)
        finished = [o for o in outcomes if o["result"] == "completed"]
        level = statistics.median(o["level"] for o in outcomes)
        minutes = f"{statistics.median(o['gameSeconds'] for o in finished) / 60:.1f}" if finished else "-"
        faults = sum(o.get("exceptions", 0) for o in outcomes)
        stuck = sum(1 for o in outcomes if o["result"] in ("stuck", "broken"))
        print(f"| {' / '.join(row[:3])} | {len(outcomes)} | {cleared} | {len(finished)} | {level:g} | {minutes} "
              f"| {faults}, {stuck} |")


def Purchase(arguments):
    with tempfile.TemporaryDirectory() as data:
        print("| run | result | level | gems after it |")
        print("|---|---|---|---|")
        for run in range(1, arguments.purchase + 1):
            outcome = Play(arguments.playtest, arguments.content, arguments.first_seed + run - 1, "fresh", "Normal",
                           "Archer", data)
            print(f"| {run} | {outcome['result']} | {outcome['level']} | {outcome.get('gems', '-')} |", flush=True)


MOST_BOOKS = 3


def Books(arguments):
    combos = [(character, book) for character in CHARACTERS for book in range(MOST_BOOKS)]

    def Immortal(index):
        character, book = combos[index]
        command = ["nice", arguments.playtest, "run", "--seed", str(10 + index), "--immortal", "--profile", "maxed",
                   "--character", character, "--book", str(book)]
        if arguments.content:
            command += ["--content", arguments.content]
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode == 2:
            return None  # the character has fewer books
        try:
            return json.loads(done.stdout.strip().splitlines()[-1])
        except (IndexError, json.JSONDecodeError):
            return {"result": "broken", "level": 0, "gameSeconds": 0, "exceptions": 1}

    print("| character | book | seed | result | level | game minutes | exceptions |")
    print("|---|---|---|---|---|---|---|")
    with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
        for index, outcome in enumerate(pool.map(Immortal, range(len(combos)))):
            if outcome:
                character, book = combos[index]
                print(f"| {character} | {book} | {10 + index} | {outcome['result']} | {outcome['level']} "
                      f"| {outcome['gameSeconds'] / 60:.1f} | {outcome['exceptions']} |", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--playtest", required=True, help="the playtest program")
    parser.add_argument("--content", help="the content folder, if not the installed one")
    parser.add_argument("--seeds", type=int, default=30, help="seeds of each main row")
    parser.add_argument("--character-seeds", type=int, default=10, help="seeds of each other character's row")
    parser.add_argument("--rows", help="only these rows, as profile/mode/character, by commas")
    parser.add_argument("--jobs", type=int, default=3, help="runs at once")
    parser.add_argument("--purchase", type=int, default=0, help="play this many runs in one data folder")
    parser.add_argument("--books", action="store_true", help="every character with every book, immortal")
    parser.add_argument("--first-seed", type=int, default=1, help="the seed of the first of those runs")
    arguments = parser.parse_args()
    arguments.playtest = os.path.abspath(arguments.playtest)
    if arguments.books:
        Books(arguments)
    elif arguments.purchase:
        Purchase(arguments)
    else:
        Table(arguments)


if __name__ == "__main__":
    main()
