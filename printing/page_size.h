#pragma once
// The paper the report is laid out on.
#include <QPageSize>
#include <QSizeF>

// A4 or Letter: the paper of the locale chosen for paper (LC_ALL, then
// LC_PAPER, then LANG, as the C library reads them; else the system's).
QPageSize::PageSizeId LocalePaper();
// The whole page in twips: the default printer's paper, or without a
// printer the locale's.
QSizeF ReportPageTwips(bool printerAvailable);
