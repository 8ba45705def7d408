#pragma once
// The skinned busy bar of the scan window: while Enable is true a bar is drawn
// on the track with a light sweeping along it again and again; it shows no
// amount of progress. Places and sizes are in twips, the control's own unit.
#include "platform/desktop/image_parts.h"
#include "platform/desktop/property_bag.h"

#include <QTimer>
#include <QWidget>

namespace qv {

class VistaProgressScan : public QWidget {
    Q_OBJECT
public:
    // The stored form of the two booleans: true is -1, and only -1 is true.
    static constexpr qint16 kTrue = -1;
    static constexpr qint16 kFalse = 0;

    explicit VistaProgressScan(QWidget* parent = nullptr);

    bool Pause() const { return pause_ == kTrue; }
    void setPause(bool pause);
    bool Enable() const { return enable_ == kTrue; }
    void setEnable(bool enable);

    // Persistence through the host: first creation, loading and saving. Loading
    // takes the stored values as they are, without the effects of a write.
    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag);

    // Lays the parts out for the control's width, as a resize does.
    void UserControl_Resize();
    // One tick of the animation, as the timer runs it.
    void TmrAnimate_Timer();

    // The control's parts, for a look from outside (tests, hosts).
    const ImagePart& ImgBase() const { return ImgBase_; }
    const ImagePart& ImgBarBackMid() const { return ImgBarBackMid_; }
    const ImagePart& ImgBarBackRight() const { return ImgBarBackRight_; }
    const ImagePart& ImgBackRight() const { return ImgBackRight_; }
    const ImagePart& ImgCrystal() const { return ImgCrystal_; }
    const FrameSurface& picTemp() const { return picTemp_; }
    QTimer& TmrAnimate() { return TmrAnimate_; }

signals:
    void PropertyChanged(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double widthTwips() const;
    void drawStillBar();
    void composeBar(double w);
    void animate();

    qint16 pause_ = kFalse;
    qint16 enable_ = kFalse;

    ImagePart ImgBarBackLeft_{0, 10, 315, 225};
    ImagePart ImgBarBackMid_{240, 15, 3435, 225};
    ImagePart ImgBarBackRight_{3600, 10, 315, 225};
    ImagePart ImgBase_{15, 0, 2250, 315};
    ImagePart ImgBackRight_{3840, 240, 15, 225};
    FrameSurface picTemp_{0, 480, 4500, 375};
    ImagePart Image4_{360, 1200, 30, 225, false};
    ImagePart ImgBar_{480, 1320, 3990, 225, false};
    ImagePart ImgCrystal_{360, 1920, 1725, 195, false};
    QTimer TmrAnimate_{this};
};

} // namespace qv
