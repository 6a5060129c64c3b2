// The reader in a page: the program on the emulated PC, shown on the page's canvas. The page
// (murkvale-page.js) has put the files in the current directory before this starts.

#include "app/process.h"
#include "host/web/web_host.h"

int main() {
    mkv::host::WebHost host;
    const mkv::app::RunEnd end = mkv::app::RunOnHost(host);
    if (!end.internalError.empty())
        mkv::host::WebHost::EndWithInternalError(end.internalError);
    return end.status;
}
