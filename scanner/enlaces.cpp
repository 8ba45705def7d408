/*
 * Builds the addresses of the maker's pages from the site root in components/maker_site.h, where
 * the forum and tool pages append a path to it, and the donation page joins query fields with '&'
 * onto the payment service's address.
 */
#include "scanner/enlaces.h"

#include "components/maker_site.h"

#include <QStringList>
#include <array>

namespace qv::links {
namespace {

// Indexed by the Tool enum's value, so the entries must stay in the enum's order; at() throws
// std::out_of_range for any index past the sixth.
constexpr std::array<const char*, 6> kToolPaths = {"/optrestore.php", "/drivefree.php",  "/stickreveal.php",
                                                   "/autohalt.php",   "/stickdress.php", "/stickmedic.php"};

} // namespace

QString makerSite() {
    return QString::fromLatin1(sitio::kProducto);
}

QString supportForum() {
    return makerSite() + QStringLiteral("/foro");
}

QString toolPage(Tool tool) {
    return makerSite() + QString::fromLatin1(kToolPaths.at(static_cast<int>(tool)));
}

QString donationPage() {
    const QStringList query = {
        QStringLiteral("cmd=_donations"),
        QStringLiteral("business=") + QString::fromLatin1(sitio::kCuentaDonaciones),
        QStringLiteral("lc=ES"),
        QStringLiteral("item_name=Quorvex%20Antivirus"),
        QStringLiteral("item_number=1"),
        QStringLiteral("currency_code=USD"),
        QStringLiteral("bn=PP%2dDonationsBF%3abtn_donate_SM%2egif%3aNonHostedGuest"),
    };
    return QStringLiteral("https://www.paypal.com/cgi-bin/webscr?") + query.join(QLatin1Char('&'));
}

} // namespace qv::links
