#include "platform/help_viewer.h"

namespace {
// Before the program installs its window there is nowhere to show help.
class NoViewer final : public HelpViewer {
public:
    void ShowTopic(const QString&) override {
        throw HelpError{5, QStringLiteral("No help viewer is available")};
    }
};

NoViewer gNoViewer;
HelpViewer* gViewer = &gNoViewer;
} // namespace

HelpViewer& Help() { return *gViewer; }

void SetHelpViewer(HelpViewer* viewer) { gViewer = viewer ? viewer : &gNoViewer; }
