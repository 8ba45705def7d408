#pragma once
// The download control: fetches web resources into memory with plain GET
// requests in the background, one transfer per URL, and tells its host of each
// transfer's progress and end. Hosts place it hidden; it never shows.
#include "components/download_record.h"

#include <QStringList>
#include <QWidget>
#include <chrono>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace qv {

// The most bytes a caller lets one download bring, given with its address: a
// transfer that would bring more ends as a failed download.
inline constexpr qint64 kVersionTextBound = 64 * 1024;                 // "/info.txt"
inline constexpr qint64 kSignatureBound = 4 * 1024;                    // a program file's ".sig"
inline constexpr qint64 kProgramFileBound = qint64{256} * 1024 * 1024; // "/quorvex.exe", "/qvguard.exe"

class Updater : public QWidget {
    Q_OBJECT
public:
    // A transfer that receives nothing for this long fails, so that a stalled
    // server cannot hold its address for the rest of the run.
    static constexpr std::chrono::milliseconds kDefaultStallTimeout{60000};

    explicit Updater(QWidget* parent = nullptr);
    ~Updater() override;

    // Starts a transfer of xurl that may bring at most maxBytes: a larger
    // announced size, or more bytes than that, ends it as a failed download.
    // A URL already being fetched (letter case aside) is not fetched twice.
    // Nothing is reported to the caller.
    void Download(const QString& xurl, qint64 maxBytes);
    // Cancels the transfer of xurl, without a Finished event; an unknown URL
    // changes nothing.
    void CancelDownload(const QString& xurl);

    // The URLs of the transfers in progress, in the order they were started.
    const QStringList& CurrentDownloads() const { return currentDownloads_; }

    void setStallTimeout(std::chrono::milliseconds timeout) { stallTimeout_ = timeout; }

    void setVisible(bool visible) override;

signals:
    void Progress(const qv::DownloadRecord& x, float Percent);
    void Finished(const qv::DownloadRecord& x);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Transfer;
    void onProgress(Transfer& transfer, qint64 received, qint64 total);
    void onFinished(Transfer& transfer);
    void onData(Transfer& transfer);
    void onHeaders(Transfer& transfer);
    void abandon(Transfer& transfer);
    void finish(const Transfer& transfer);
    qsizetype entryOf(const QString& url) const;
    bool isRunning(const QString& url) const;

    QNetworkAccessManager* network_;
    QStringList currentDownloads_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::chrono::milliseconds stallTimeout_ = kDefaultStallTimeout;
};

} // namespace qv
