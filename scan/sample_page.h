#pragma once
// The maker's sample page, where the user offers a file the scan did not know.
#include <QString>

namespace qv {

// The sample page address for a file: the product site's threatcenter.php with
// the signature version and the file's path as query values. The values are
// percent-encoded, so a path holding "&", "#", "+" or "%" arrives whole.
QString samplePageAddress(const QString& sendfile);

} // namespace qv
