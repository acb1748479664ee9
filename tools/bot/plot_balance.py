#!/usr/bin/env python3
"""Draws the player bot's balance report (balance.csv and summary.json) as one PNG. A second
folder, from a run that did not tap the slimes, adds its battles to the battle panel.

    plot_balance.py docs/balance [docs/balance/no-tap]
"""
import csv
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "balance.csv")) as f:
        rows = [{k: int(v) for k, v in r.items()} for r in csv.DictReader(f)]
    with open(os.path.join(folder, "summary.json")) as f:
        summary = json.load(f)
    other = None
    if len(sys.argv) > 2:
        with open(os.path.join(sys.argv[2], "summary.json")) as f:
            other = json.load(f)
    days = [r["day"] for r in rows]

    plt.rcParams.update({"font.size": 11})
    fig, axes = plt.subplots(2, 2, figsize=(14, 9), constrained_layout=True)
    title = "Oatvale player bot: %d days, %d battles (%d won, %d lost%s), level %d at the end" % (
        summary["days"], summary["battles"], summary["won"], summary["lost"],
        ", tapping slimes" if summary.get("tapping") else "", summary["level"])
    if other:
        title += "\nwithout tapping: %d battles, %d won, %d lost" % (other["battles"], other["won"], other["lost"])
    fig.suptitle(title, fontsize=14)

    ax = axes[0][0]
    ax.plot(days, [r["level"] for r in rows], "o-", color="tab:orange", label="level")
    ax.set_ylabel("level")
    ax.set_title("Level and XP at the end of each day")
    ax2 = ax.twinx()
    ax2.plot(days, [r["xp"] / 1000 for r in rows], "s--", color="tab:purple", label="XP (thousands)")
    ax2.set_ylabel("XP (thousands)")
    lines = ax.get_lines() + ax2.get_lines()
    ax.legend(lines, [line.get_label() for line in lines], loc="upper left")

    ax = axes[0][1]
    ax.plot(days, [r["coins"] for r in rows], "o-", color="goldenrod", label="coins held")
    earned = [r["salesCoins"] for r in rows]
    per_day = [earned[0]] + [b - a for a, b in zip(earned, earned[1:])]
    ax.bar(days, per_day, color="tab:green", alpha=0.35, label="coins from sales that day")
    ax.set_title("Coins")
    ax.set_ylabel("coins")
    ax.legend(loc="upper left")

    ax = axes[1][0]
    kinds = [("beds", "tab:brown"), ("trees", "tab:green"), ("farms", "tab:red"), ("generators", "tab:blue"),
             ("turrets", "tab:gray")]
    bottom = [0] * len(rows)
    for key, colour in kinds:
        values = [r[key] for r in rows]
        ax.bar(days, values, bottom=bottom, color=colour, label=key, alpha=0.8)
        bottom = [b + v for b, v in zip(bottom, values)]
    ax.plot(days, [r["items"] for r in rows], "o:", color="tab:olive", label="items in storage")
    ax.set_ylabel("buildings / items")
    ax.set_title("Buildings, improvements and storage")
    ax.set_xlabel("day")
    ax2 = ax.twinx()
    ax2.plot(days, [r["improvements"] for r in rows], "k^-", label="improvement levels, summed")
    ax2.set_ylabel("improvement levels")
    ax2.set_ylim(bottom=0)
    handles = ax.get_legend_handles_labels()
    handles2 = ax2.get_legend_handles_labels()
    ax.legend(handles[0] + handles2[0], handles[1] + handles2[1], loc="upper left", ncol=2, fontsize=9)
    ax.set_ylim(0, max(r["buildings"] for r in rows) * 1.6 + 5)

    # Every battle: the buildings it destroyed, won or lost, with and without tapping.
    ax = axes[1][1]
    runs = [(summary, "tapping" if summary.get("tapping") else "", "o")]
    if other:
        runs.append((other, "tapping" if other.get("tapping") else "not tapping", "^"))
    for run, name, marker in runs:
        log = run["battleLog"]
        for won, colour, outcome in ((True, "tab:green", "won"), (False, "tab:red", "lost")):
            points = [(i + 1, b["destroyed"]) for i, b in enumerate(log) if b["won"] == won]
            if points:
                ax.scatter([p[0] for p in points], [p[1] for p in points], marker=marker, color=colour,
                           alpha=0.75 if marker == "o" else 0.45, label="%s, %s" % (outcome, name or "bot"))
    ax.axhline(2.5, color="k", linestyle=":", linewidth=1, label="two buildings")
    ax.set_ylabel("buildings destroyed")
    ax.set_xlabel("battle")
    ax.set_title("Battles: buildings destroyed in each")
    ax.set_ylim(bottom=-0.5)
    ax.legend(loc="upper right", fontsize=9)

    for row in axes:
        for ax in row:
            ax.grid(alpha=0.3)
            if ax is not axes[1][1]:
                ax.set_xticks(days if len(days) <= 16 else days[::2])
    out = os.path.join(folder, "balance.png")
    fig.savefig(out, dpi=90)
    print(out)


if __name__ == "__main__":
    main()
