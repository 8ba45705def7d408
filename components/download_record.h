#pragma once
// What the download control lends to its event handlers about one transfer.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qv {

// The states a transfer reports; callers test against DownloadComplete alone,
// every other value at Finished being a failure.
enum DownloadStatus : qint32 {
    DownloadFailed = 0,
    DownloadReceiving = 5,
    DownloadComplete = 6,
};

struct DownloadRecord {
    // The bytes received; meaningful only when Status is DownloadComplete.
    QByteArray Data;
    // The URL exactly as passed to Download.
    QString Url;
    qint32 BytesReceived = 0;
    // The size the server announced; 0 or less when it announced none.
    qint32 BytesTotal = 0;
    qint32 Status = DownloadFailed;
};

// The Percent of a progress notice: received / total * 100, computed in double
// precision and handed on as a float, above 100 when the server sends more than
// it announced; 0 when it announced no size.
float downloadPercent(qint32 bytesReceived, qint32 bytesTotal);

} // namespace qv
