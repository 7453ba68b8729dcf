"""Collects the faults a check finds, and reports them as a test's outcome."""

import sys


class Faults(list):
    def check(self, holds, message):
        """Records `message` unless `holds`; returns `holds` so that dependent checks can be skipped."""
        if not holds:
            self.append(message)
        return holds

    def report(self, success):
        for fault in self:
            print(f"FAIL: {fault}")
        if self:
            sys.exit(1)
        print(success)
