#pragma once
// The web pages the main window opens: the maker's product site with its tool
// pages and forum, and the donation page. The hosts and the donation account
// are those of components/maker_site.h.
#include <QString>

namespace qv::links {

// The maker's web site, root page.
QString makerSite();
// The maker's support forum.
QString supportForum();

// The maker's small companion tools, one page each, in the order the tools page
// lists them.
enum class Tool { Optrestore, Drivefree, Stickreveal, Autohalt, Stickdress, Stickmedic };
QString toolPage(Tool tool);

// The payment service's donation page for the maker's donation account.
QString donationPage();

} // namespace qv::links
