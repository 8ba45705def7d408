#pragma once
// The skinned progress bar: a track with a glossy bar whose length follows
// Value against Max, and a light that sweeps along the bar while Value is
// above zero. Places and sizes are in twips, the control's own unit.
#include "platform/desktop/image_parts.h"
#include "platform/desktop/property_bag.h"

#include <QTimer>
#include <QWidget>

namespace qv {

class VistaProgress : public QWidget {
    Q_OBJECT
public:
    explicit VistaProgress(QWidget* parent = nullptr);

    // Reading a property lays the bar out again, as writing does.
    int Max();
    void setMax(int max);
    int Value();
    void setValue(int value);

    // Persistence through the host: first creation, loading and saving.
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag);

    // The control's parts, for a look from outside (tests, hosts).
    const ImagePart& ImgBase() const { return ImgBase_; }
    const ImagePart& ImgBack() const { return ImgBack_; }
    const ImagePart& ImgBackRight() const { return ImgBackRight_; }
    const ImagePart& ImgCrystal() const { return ImgCrystal_; }
    const FrameSurface& picTemp() const { return picTemp_; }
    QTimer& tmrAnimate() { return tmrAnimate_; }

    // One tick of the animation, as the timer runs it.
    void tmrAnimate_Timer();

signals:
    void PropertyChanged(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double widthTwips() const;
    void layOut();
    void animate();

    int max_ = 100;
    int value_ = 0;

    ImagePart ImgBackLeft_{0, 0, 30, 225};
    ImagePart ImgBack_{0, 0, 3435, 225};
    ImagePart ImgBackRight_{5400, 0, 15, 225};
    ImagePart ImgBase_{15, 15, 5400, 315};
    FrameSurface picTemp_{0, 720, 5415, 375};
    ImagePart ImgMid_{600, 1680, 330, 225, false};
    ImagePart ImgBarLeft_{240, 1680, 285, 195, false};
    ImagePart ImgBarRight_{1920, 1680, 285, 195, false};
    ImagePart ImgCrystal_{600, 1920, 1110, 195, false};
    ImagePart ImgLine_{4080, 2040, 375, 15, false};
    QTimer tmrAnimate_{this};
};

} // namespace qv
