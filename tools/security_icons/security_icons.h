#pragma once
// The seven security icons the USB wizard offers for a device: a shield in its
// own colour with its own emblem, each as an icon file of several sizes.
#include <QByteArray>
#include <QImage>

namespace qv::security_icons {

inline constexpr int kCount = 7;
inline constexpr int kSizes[] = {48, 32, 16};

// The picture of icon `number` (1 to 7) at `size` x `size` pixels.
QImage draw(int number, int size);

// An icon file holding the pictures (each square and at most 256 pixels wide),
// largest first; empty when an image cannot be encoded.
QByteArray iconFile(const QList<QImage>& pictures);

} // namespace qv::security_icons
