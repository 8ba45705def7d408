/*
 * Builds the sample page address from the product site, the version that firmas::Version_Firmas
 * reports and the file's path, and percent-encodes both query values.
 */
#include "scan/sample_page.h"

#include "components/maker_site.h"
#include "detection/firmas.h"

#include <QUrl>

namespace qv {

QString samplePageAddress(const QString& sendfile) {
    const QString version = QString::fromStdString(firmas::Version_Firmas());
    return QLatin1String(sitio::kProducto) + QStringLiteral("/threatcenter.php?version=") +
           QString::fromLatin1(QUrl::toPercentEncoding(version)) + QStringLiteral("&sendfile=") +
           QString::fromLatin1(QUrl::toPercentEncoding(sendfile));
}

} // namespace qv
