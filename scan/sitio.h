#pragma once
// The maker's web presence, in one place: every host and account the programs
// address. The names live under the reserved .example domain.
#include <QString>

namespace qv::sitio {

// The product site: the sample page, the tool pages, the blog.
inline constexpr char kProducto[] = "http://www.quorvex.example";
// The company site with the forum.
inline constexpr char kEmpresa[] = "http://www.stormglass.example";
// The donation account at the payment service.
inline constexpr char kCuentaDonaciones[] = "donaciones@quorvex.example";

} // namespace qv::sitio

namespace qv {

// The sample page address for a file: the product site's threatcenter.php with
// the signature version and the file's path as query values. The values are
// percent-encoded, so a path holding "&", "#", "+" or "%" arrives whole.
QString samplePageAddress(const QString& sendfile);

} // namespace qv
