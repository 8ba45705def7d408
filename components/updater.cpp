#include "components/updater.h"

#include "components/received_body.h"
#include "platform/desktop/units.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace qv {
namespace {

constexpr int kFaceTwips = 1000;

// How much of an answer the transport may hold before the control has taken
// it. Without a limit Qt's network thread reads the socket as fast as it
// delivers, into the reply's own buffer and into events queued for this
// thread, whatever the bound of the download: an endless answer would grow
// without end before the control could see that it is past its bound. With it
// the socket is read only as fast as the control takes the data. A mebibyte
// costs nothing beside a program file's bound and hands a program file over in
// a few hundred pieces, not thousands, each a trip between the two threads.
constexpr qint64 kReplyReadBuffer = 1024 * 1024;

qint32 clampToInt32(qint64 value) {
    return static_cast<qint32>(
        std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// Whether a coding header of the answer names nothing but `plain`, letter case
// and blanks aside; an empty value says nothing, as no header does.
bool namesNoCodingBut(const QNetworkReply& reply, const char* header, const char* plain) {
    const QByteArray coding = reply.rawHeader(header).trimmed();
    return coding.isEmpty() || coding.compare(plain, Qt::CaseInsensitive) == 0;
}

// Whether the answer comes in the form asked for: the bytes as stored. Any
// other coding (compressed, or compressed twice over) would be bytes other than
// the resource, and the transport hands them over as they came. Asked without
// a TE header, a server may cut the answer into chunks, which the transport
// joins again, and apply no other transfer coding.
bool inStoredForm(const QNetworkReply& reply) {
    return namesNoCodingBut(reply, "Content-Encoding", "identity") &&
           namesNoCodingBut(reply, "Transfer-Encoding", "chunked");
}

bool succeeded(const QNetworkReply& reply) {
    if (reply.error() != QNetworkReply::NoError) {
        return false;
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
}

} // namespace

float downloadPercent(qint32 bytesReceived, qint32 bytesTotal) {
    if (bytesTotal <= 0) {
        return 0.0F;
    }
    return static_cast<float>(static_cast<double>(bytesReceived) / static_cast<double>(bytesTotal) * 100.0);
}

struct Updater::Transfer {
    Transfer(QObject* owner, qint64 maxBytes) : received(maxBytes), stall(owner) {}

    QNetworkReply* reply = nullptr;
    DownloadRecord record;
    qint64 maxBytes = 0;
    // The body as it arrives; never more than maxBytes.
    ReceivedBody received;
    // A child of the control, so that the program's end stops it with the
    // control's other timers.
    QTimer stall;
    // Stalled or past its bound: it ends as a failure whatever the server says.
    bool abandoned = false;
};

Updater::Updater(QWidget* parent) : QWidget(parent), network_(new QNetworkAccessManager(this)) {
    const int side = twipsToPixels(kFaceTwips);
    setFixedSize(side, side);
    QWidget::setVisible(false);
}

Updater::~Updater() {
    while (!currentDownloads_.isEmpty()) {
        CancelDownload(currentDownloads_.constFirst());
    }
}

void Updater::setVisible(bool) {
    // The control has no use on screen: whatever the host asks, it stays hidden.
    QWidget::setVisible(false);
}

qsizetype Updater::entryOf(const QString& url) const {
    for (qsizetype i = 0; i < currentDownloads_.size(); ++i) {
        if (currentDownloads_[i].compare(url, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool Updater::isRunning(const QString& url) const {
    return std::any_of(transfers_.cbegin(), transfers_.cend(), [&](const auto& transfer) {
        return transfer->record.Url.compare(url, Qt::CaseInsensitive) == 0;
    });
}

void Updater::Download(const QString& xurl, qint64 maxBytes) {
    if (isRunning(xurl)) {
        return;
    }
    QNetworkRequest request{QUrl(xurl)};
    // Always the newest copy from the server, never one from a cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    // The bytes as the server stores them, so that the bound counts what
    // arrives. Qt inflates only the answers it asked to be compressed itself,
    // so it never inflates a small answer past the bound behind the control's
    // back; an answer compressed all the same fails on its headers.
    request.setRawHeader("Accept-Encoding", "identity");

    auto transfer = std::make_unique<Transfer>(this, maxBytes);
    Transfer& started = *transfer;
    started.record.Url = xurl;
    started.maxBytes = maxBytes;
    started.reply = network_->get(request);
    started.reply->setReadBufferSize(kReplyReadBuffer);
    started.stall.setSingleShot(true);
    started.stall.setInterval(stallTimeout_);
    connect(started.reply, &QNetworkReply::downloadProgress, this,
            [this, &started](qint64 received, qint64 total) { onProgress(started, received, total); });
    connect(started.reply, &QNetworkReply::metaDataChanged, this, [this, &started] { onHeaders(started); });
    connect(started.reply, &QNetworkReply::readyRead, this, [this, &started] { onData(started); });
    connect(started.reply, &QNetworkReply::finished, this, [this, &started] { onFinished(started); });
    connect(&started.stall, &QTimer::timeout, this, [this, &started] { abandon(started); });
    started.stall.start();
    transfers_.push_back(std::move(transfer));

    if (entryOf(xurl) < 0) {
        currentDownloads_.append(xurl);
    }
    update();
}

void Updater::CancelDownload(const QString& xurl) {
    const auto first = std::stable_partition(transfers_.begin(), transfers_.end(), [&](const auto& transfer) {
        return transfer->record.Url.compare(xurl, Qt::CaseInsensitive) != 0;
    });
    std::vector<std::unique_ptr<Transfer>> cancelled(std::make_move_iterator(first),
                                                     std::make_move_iterator(transfers_.end()));
    transfers_.erase(first, transfers_.end());
    for (const auto& transfer : cancelled) {
        transfer->reply->disconnect(this);
        transfer->reply->abort();
        transfer->reply->deleteLater();
    }
    if (const qsizetype entry = entryOf(xurl); entry >= 0) {
        currentDownloads_.removeAt(entry);
    }
    update();
}

void Updater::onProgress(Transfer& transfer, qint64 received, qint64) {
    if (transfer.abandoned) {
        return;
    }
    transfer.stall.start();
    transfer.record.BytesReceived = clampToInt32(received);
    // The size the server announced, not the transport's own guess (which
    // becomes the received count at the end of a transfer of unknown size).
    const QVariant announced = transfer.reply->header(QNetworkRequest::ContentLengthHeader);
    transfer.record.BytesTotal = announced.isValid() ? clampToInt32(announced.toLongLong()) : -1;
    transfer.record.Status = DownloadReceiving;
    emit Progress(transfer.record,
                  downloadPercent(transfer.record.BytesReceived, transfer.record.BytesTotal));
}

// An answer that announces more than the bound, or that comes in another form
// than the one asked for, fails as soon as its headers are known, as a broken
// connection does: none of its body is kept, whatever has arrived already.
void Updater::onHeaders(Transfer& transfer) {
    transfer.stall.start();
    const QVariant announced = transfer.reply->header(QNetworkRequest::ContentLengthHeader);
    const bool pastBound = announced.isValid() && announced.toLongLong() > transfer.maxBytes;
    if (pastBound || !inStoredForm(*transfer.reply)) {
        abandon(transfer);
    }
}

// The body is taken as it comes, so that what a server sends past the bound is
// never kept: an endless answer costs no more memory than the bound.
void Updater::onData(Transfer& transfer) {
    if (transfer.abandoned) {
        return;
    }
    if (!transfer.received.append(transfer.reply->readAll())) {
        abandon(transfer);
    }
}

// Ends the transfer at once: the reply is aborted, which closes its connection,
// and the control reports the failed download from the event loop, once the
// event under way (which may be the reply's own) is over.
void Updater::abandon(Transfer& transfer) {
    if (transfer.abandoned) {
        return;
    }
    transfer.abandoned = true;
    transfer.received.clear();
    transfer.stall.stop();
    QNetworkReply* reply = transfer.reply;
    reply->disconnect(this);
    reply->abort();
    const QPointer<QNetworkReply> ended(reply);
    QMetaObject::invokeMethod(
        this,
        [this, ended] {
            // A transfer cancelled meanwhile is gone, and so is its report.
            const auto found =
                std::find_if(transfers_.cbegin(), transfers_.cend(), [&](const auto& candidate) {
                    return ended && candidate->reply == ended.data();
                });
            if (found != transfers_.cend()) {
                finish(**found);
            }
        },
        Qt::QueuedConnection);
}

void Updater::onFinished(Transfer& transfer) {
    onData(transfer);
    finish(transfer);
}

// Reports the end of a transfer and forgets it.
void Updater::finish(const Transfer& transfer) {
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const auto& candidate) { return candidate.get() == &transfer; });
    if (found == transfers_.end()) {
        return;
    }
    // The transfer leaves the running list first, so that a handler may fetch
    // the same address again.
    const std::unique_ptr<Transfer> ended = std::move(*found);
    transfers_.erase(found);
    ended->stall.stop();
    // A handler may destroy the control, which would take its timer along.
    ended->stall.setParent(nullptr);
    QNetworkReply* reply = ended->reply;
    reply->disconnect(this);
    reply->deleteLater();

    DownloadRecord& record = ended->record;
    if (!ended->abandoned && succeeded(*reply)) {
        record.Data = ended->received.take();
        record.BytesReceived = clampToInt32(record.Data.size());
        record.Status = DownloadComplete;
    } else {
        record.Data.clear();
        record.Status = DownloadFailed;
    }
    const QPointer<Updater> alive(this);
    emit Finished(record);
    if (!alive) {
        return;
    }

    if (!isRunning(record.Url)) {
        if (const qsizetype entry = entryOf(record.Url); entry >= 0) {
            currentDownloads_.removeAt(entry);
        }
    }
    update();
}

void Updater::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Updater Quorvex"));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, QString::number(currentDownloads_.size()));
}

} // namespace qv
