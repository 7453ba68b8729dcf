#!/usr/bin/env python3
"""Prints the benchmark's table from the poller's lines: each figure's median
(min-max) for the quiz and the baseline, their ratio, the target and whether
the quiz meets it. A target is judged on the median; the rounds column says in
how many single rounds it held."""

import statistics
import sys

# (figure, key, unit format, target kind, limit); kinds: "ratio" to the
# baseline's median, "near" a nominal value, "under" an absolute bound, None
# for a figure shown to explain the others.
FIGURES = [
    ("splash on screen after exec (ms)", "splash_ms", "{:.1f}", "ratio", 1.1),
    ("  of which: splash mapped after exec (ms)", "splash_mapped_ms", "{:.1f}", None, None),
    ("resident memory after start (MiB)", "rss_start_mib", "{:.1f}", "ratio", 1.1),
    ("resident memory after the hand-over (MiB)", "rss_handover_mib", "{:.1f}", "ratio", 1.1),
    ("splash up for (ms)", "splash_up_ms", "{:.1f}", "near", (4000, 5)),
    ("quiz window painted after the splash unmapped (ms)", "handover_ms", "{:.1f}", "under", 16),
    ("  of which: quiz window mapped (ms)", "quiz_mapped_ms", "{:.1f}", None, None),
    ("verdict on screen after the click (ms)", "verdict_ms", "{:.1f}", "under", 16),
]


def parse(path):
    runs = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = {}
            for pair in line.split():
                key, _, value = pair.partition("=")
                fields[key] = value
            if "kind" in fields:
                if "error" in fields:
                    fields["error"] = line.split("error=", 1)[1].strip()
                runs.append(fields)
    return runs


def values(runs, kind, key):
    return [float(r[key]) for r in runs if r.get("kind") == kind and "error" not in r and key in r]


def summary(fmt, xs):
    if not xs:
        return "-"
    return f"{fmt.format(statistics.median(xs))} ({fmt.format(min(xs))}-{fmt.format(max(xs))})"


def holds(kind, limit, x, baseline):
    if kind == "ratio":
        return baseline is not None and x <= limit * baseline
    if kind == "near":
        nominal, slack = limit
        return abs(x - nominal) <= slack
    return x <= limit


def target_text(kind, limit):
    if kind == "ratio":
        return f"<= {limit}x baseline"
    if kind == "near":
        return f"{limit[0]} +/- {limit[1]}"
    return f"<= {limit}"


def main():
    runs = parse(sys.argv[1])
    rows = ["| figure | quiz: median (min-max) | baseline: median (min-max) | ratio | target | met | rounds met |",
            "|---|---|---|---|---|---|---|"]
    for name, key, fmt, kind, limit in FIGURES:
        quiz, base = values(runs, "quiz", key), values(runs, "baseline", key)
        quiz_median = statistics.median(quiz) if quiz else None
        base_median = statistics.median(base) if base else None
        ratio = f"{quiz_median / base_median:.2f}" if quiz_median and base_median else ""
        met = rounds = ""
        if kind and quiz_median is not None:
            met = "yes" if holds(kind, limit, quiz_median, base_median) else "**no**"
            rounds = f"{sum(holds(kind, limit, x, base_median) for x in quiz)}/{len(quiz)}"
        rows.append(f"| {name} | {summary(fmt, quiz)} | {summary(fmt, base)} | {ratio} | "
                    f"{target_text(kind, limit) if kind else ''} | {met} | {rounds} |")
    print("\n".join(rows))
    counted = {k: sum(1 for r in runs if r.get("kind") == k and "error" not in r) for k in ("quiz", "baseline")}
    failed = [r for r in runs if "error" in r]
    print(f"\n{counted['quiz']} quiz runs, {counted['baseline']} baseline runs counted.")
    for r in failed:
        print(f"failed run: round {r.get('round', '?')} {r.get('kind', '?')}: {r['error']}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
