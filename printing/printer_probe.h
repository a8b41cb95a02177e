#pragma once
// Whether the system has a usable default printer. The print system is asked
// on a thread of its own and given at most timeoutMs: a print server that
// does not answer must not hang the window.
bool DefaultPrinterAnswers(int timeoutMs = 1000);
