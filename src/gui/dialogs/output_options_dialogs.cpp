#include "gui/dialogs/output_options_dialogs.h"

#include "app/colour_choice.h"
#include "app/text_options.h"
#include "gui/dialogs/dialog_support.h"
#include "output/graphics_options.h"
#include "paint/plot_output.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>

namespace zam {

namespace {
    QString Css(TColour c) { return ToQColor(c).name(); }

    // A label that answers a click (colour fields and the miniature's areas).
    class TClickLabel : public QLabel {
    public:
        TClickLabel(const QString& text, QWidget* parent, std::function<void()> click,
            std::function<void()> doubleClick = {})
            : QLabel(text, parent)
            , click_(std::move(click))
            , double_(std::move(doubleClick))
        {
            setCursor(Qt::PointingHandCursor);
        }

    protected:
        void mousePressEvent(QMouseEvent* e) override
        {
            if (click_)
                click_();
            e->accept();
        }
        void mouseDoubleClickEvent(QMouseEvent* e) override
        {
            if (double_)
                double_();
            e->accept();
        }

    private:
        std::function<void()> click_, double_;
    };

    // TColDlg
    class TColDlg : public QDialog {
    public:
        TColDlg(TColourChoice& model, QWidget* parent)
            : QDialog(parent)
            , m_(model)
        {
            setWindowTitle(ToQString(m_.Caption()));
            NoMaximiseButton(*this);
            auto* grid = new QGridLayout;
            grid->setSpacing(3);
            for (int i = 0; i < TColourChoice::kFields; ++i) {
                auto* f = new TClickLabel(
                    QString(), this, [this, i] { Select(i); },
                    [this, i] {
                        Select(i);
                        accept();
                    });
                f->setFixedSize(26, 20);
                fields_.push_back(f);
                grid->addWidget(f, i / 8, i % 8);
            }
            auto* mixer = new QGridLayout;
            const char* names[] = { "Rot", "Grün", "Blau" };
            for (int k = 0; k < 3; ++k) {
                sliders_[k] = new QSlider(Qt::Vertical, this);
                sliders_[k]->setRange(0, 255);
                values_[k] = new QLabel(this);
                mixer->addWidget(new QLabel(ToQString(names[k]), this), 0, k, Qt::AlignHCenter);
                mixer->addWidget(sliders_[k], 1, k, Qt::AlignHCenter);
                mixer->addWidget(values_[k], 2, k, Qt::AlignHCenter);
                connect(sliders_[k], &QSlider::valueChanged, this, [this] {
                    if (updating_)
                        return;
                    m_.SetMixer(sliders_[0]->value(), sliders_[1]->value(), sliders_[2]->value());
                    Refresh();
                });
            }
            preview_ = new QLabel(this);
            preview_->setFixedSize(60, 60);
            mixer->addWidget(preview_, 1, 3);
            auto* top = new QHBoxLayout;
            top->addLayout(grid);
            top->addSpacing(12);
            top->addLayout(mixer);
            auto* box = OkCancelBox(*this, 3);
            connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
            auto* layout = new QVBoxLayout(this);
            layout->addLayout(top);
            layout->addWidget(box);
            Refresh();
        }

    private:
        void Select(int i)
        {
            m_.SelectField(i);
            Refresh();
        }
        void Refresh()
        {
            updating_ = true;
            for (int i = 0; i < TColourChoice::kFields; ++i) {
                bool sel = i == m_.Selected();
                fields_[static_cast<std::size_t>(i)]->setStyleSheet(
                    "background:" + Css(TColourChoice::Fields()[static_cast<std::size_t>(i)])
                    + (sel ? ";border:2px inset #404040" : ";border:1px solid #808080"));
            }
            int v[3] = { m_.Red(), m_.Green(), m_.Blue() };
            for (int k = 0; k < 3; ++k) {
                sliders_[k]->setValue(v[k]);
                values_[k]->setText(QString::number(v[k]));
            }
            preview_->setStyleSheet("background:" + Css(m_.Current()) + ";border:1px solid black");
            updating_ = false;
        }
        TColourChoice& m_;
        std::vector<QLabel*> fields_;
        QSlider* sliders_[3] {};
        QLabel* values_[3] {};
        QLabel* preview_ = nullptr;
        bool updating_ = false;
    };

    // TScrEdWDlg
    int RunNumber(TNumberChoice& m, const std::string& caption, const std::string& label, QWidget* parent)
    {
        QDialog dlg(parent);
        dlg.setWindowTitle(ToQString(caption));
        NoMaximiseButton(dlg);
        auto* slider = new QSlider(Qt::Horizontal, &dlg);
        slider->setRange(m.minimum, m.maximum);
        slider->setSingleStep(m.SmallStep());
        slider->setPageStep(m.LargeStep());
        slider->setValue(m.position);
        auto* value = new QLabel(QString::number(m.position), &dlg);
        value->setMinimumWidth(30);
        QObject::connect(slider, &QSlider::valueChanged, &dlg, [&m, value](int v) {
            m.Move(v);
            value->setText(QString::number(m.position));
        });
        auto* row = new QHBoxLayout;
        row->addWidget(slider, 1);
        row->addWidget(value);
        auto* box = OkCancelBox(dlg, 0);
        QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        auto* layout = new QVBoxLayout(&dlg);
        layout->addWidget(new QLabel(MessageText(label), &dlg));
        layout->addLayout(row);
        layout->addWidget(box);
        dlg.resize(360, dlg.sizeHint().height());
        return m.Result(dlg.exec() == QDialog::Accepted);
    }

    // The family a stored name is drawn in: a Windows name ("Arial") maps to
    // its installed metric-compatible family.
    QString DrawnFamily(const std::string& name) { return QFontInfo(QFont(ToQString(name))).family(); }

    // A font dialog that offers scalable fonts and only the sizes the
    // caller keeps (6 to maxSize). It opens on the family the stored name is
    // drawn in; OK with that family keeps the stored name.
    std::optional<TFontDesc> PickFont(const TFontDesc& start, int maxSize, QWidget* parent)
    {
        QDialog dlg(parent);
        dlg.setWindowTitle(ToQString("Schriftart"));
        NoMaximiseButton(dlg);
        auto* family = new QFontComboBox(&dlg);
        family->setFontFilters(QFontComboBox::ScalableFonts);
        QString startFamily = DrawnFamily(start.name);
        family->setCurrentFont(QFont(startFamily));
        auto* size = new QComboBox(&dlg);
        constexpr int kMinSize = 6;
        int startSize = std::clamp(start.size, kMinSize, std::max(maxSize, kMinSize));
        for (int v = kMinSize; v <= std::max(maxSize, kMinSize); ++v)
            size->addItem(QString::number(v), v);
        size->setCurrentIndex(startSize - kMinSize);
        const char* const styleNames[] = { "Fett", "Kursiv", "Unterstrichen", "Durchgestrichen" };
        std::vector<QCheckBox*> styles;
        auto* styleRow = new QHBoxLayout;
        for (int i = 0; i < 4; ++i) {
            styles.push_back(new QCheckBox(ToQString(styleNames[i]), &dlg));
            styles.back()->setChecked((start.style & (1 << i)) != 0);
            styleRow->addWidget(styles.back());
        }
        auto* form = new QFormLayout;
        form->addRow(ToQString("Schriftart :"), family);
        form->addRow(ToQString("Größe :"), size);
        auto* box = OkCancelBox(dlg, 0);
        QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        auto* layout = new QVBoxLayout(&dlg);
        layout->addLayout(form);
        layout->addLayout(styleRow);
        layout->addWidget(box);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        QString chosen = family->currentFont().family();
        TFontDesc d;
        d.name = chosen == startFamily ? start.name : FromQString(chosen);
        d.pitch = chosen == startFamily ? start.pitch : (QFontInfo(QFont(chosen)).fixedPitch() ? 2 : 1);
        d.size = size->currentData().toInt();
        d.style = 0;
        for (int i = 0; i < 4; ++i)
            d.style |= styles[static_cast<std::size_t>(i)]->isChecked() ? 1 << i : 0;
        return d;
    }
}

bool ChooseColour(const std::string& caption, TColour& colour, QWidget* parent)
{
    TColourChoice m(colour, caption);
    TColDlg dlg(m, parent);
    PlaceBox(dlg, TakeDialogPosition());
    bool ok = dlg.exec() == QDialog::Accepted;
    bool changed = m.Changed(ok);
    colour = m.Result(ok);
    return changed;
}

int ChooseNumber(const std::string& caption, const std::string& label, int current, int maximum, int minimum,
    QWidget* parent)
{
    TNumberChoice m(current, maximum, minimum);
    return RunNumber(m, caption, label, parent);
}

// ---- text options ----

namespace {
    class TTxtOptDlg : public QDialog {
    public:
        TTxtOptDlg(TTxtOptModel& model, QWidget* parent)
            : QDialog(parent)
            , m_(model)
        {
            setWindowTitle(ToQString("Optionen Text-/Tabellen"));
            setObjectName(QStringLiteral("TTxtOptDlg"));
            NoMaximiseButton(*this);
            auto* layout = new QVBoxLayout(this);
            layout->addWidget(BuildMiniature());
            auto* schemeRow = new QHBoxLayout;
            schemeRow->addWidget(new QLabel(ToQString(" Farbschema : "), this));
            scheme_ = new QComboBox(this);
            for (const auto& n : TTxtOptModel::SchemeNames())
                scheme_->addItem(ToQString(n));
            schemeRow->addWidget(scheme_);
            schemeRow->addStretch();
            screenFont_ = new QPushButton(ToQString("&Bildschirm"), this);
            printerFont_ = new QPushButton(ToQString("&Drucker"), this);
            screenFont_->setVisible(m_.ScreenFontButton());
            printerFont_->setVisible(m_.PrinterFontButton());
            schemeRow->addWidget(new QLabel(ToQString("Schrift :"), this));
            schemeRow->addWidget(screenFont_);
            schemeRow->addWidget(printerFont_);
            layout->addLayout(schemeRow);
            connect(scheme_, &QComboBox::activated, this, [this](int i) {
                m_.SetScheme(i + 1);
                Refresh();
            });
            connect(screenFont_, &QPushButton::clicked, this, [this] {
                if (auto f = PickFont(m_.TableFont(), TTxtOptModel::kMaxTableFontSize, this)) {
                    m_.SetTableFont(*f);
                    Refresh();
                }
            });
            connect(printerFont_, &QPushButton::clicked, this, [this] {
                if (auto f = PickFont(m_.PrinterFont(), 72, this)) {
                    m_.SetPrinterFont(*f);
                    Refresh();
                }
            });
            auto* copies = new QGroupBox(this);
            auto* cl = new QVBoxLayout(copies);
            buffer_ = new QCheckBox(ToQString("Druckpuffer-Automatik"), copies);
            csv_ = new QCheckBox(ToQString("Ergebnisausgabe auf Festplatte im CSV-Format "), copies);
            sepLabel_ = new QLabel(ToQString("/       Trennzeichen für CSV-Ausgabe :"), copies);
            sep_ = new QLineEdit(copies);
            sep_->setMaxLength(1);
            sep_->setFixedWidth(30);
            ask_ = new QCheckBox(
                ToQString("Jedesmal Dateiauswahl anbieten, wenn Ausgabe gespeichert werden soll"), copies);
            free_ = new QCheckBox(ToQString("Speichern unter beliebigem Dateinamen "), copies);
            noCopies_ = new QCheckBox(ToQString("Keine Festplattenkopien von Einzelseiten zulassen"), copies);
            auto* csvRow = new QHBoxLayout;
            csvRow->addWidget(csv_);
            csvRow->addWidget(sepLabel_);
            csvRow->addWidget(sep_);
            csvRow->addStretch();
            cl->addWidget(buffer_);
            cl->addLayout(csvRow);
            cl->addWidget(ask_);
            cl->addWidget(free_);
            cl->addWidget(noCopies_);
            layout->addWidget(copies);
            sepLabel_->setVisible(m_.SeparatorVisible());
            sep_->setVisible(m_.SeparatorVisible());
            noCopies_->setVisible(m_.NoCopiesVisible());
            for (QCheckBox* b : { buffer_, csv_, ask_, free_, noCopies_ })
                connect(b, &QCheckBox::toggled, this, [this] { Take(); });
            connect(sep_, &QLineEdit::textEdited, this, [this] { Take(); });

            auto* box = OkCancelBox(*this, 1);
            auto* standard = box->addButton(ToQString("&Standard"), QDialogButtonBox::ResetRole);
            connect(standard, &QPushButton::clicked, this, [this] {
                m_.Standard();
                Refresh();
            });
            connect(box, &QDialogButtonBox::accepted, this, [this] {
                Take();
                if (m_.Accept())
                    accept();
            });
            layout->addWidget(box);
            Refresh();
        }

    private:
        // An area of the miniature: a click chooses the colour of its number.
        TClickLabel* Area(QWidget* parent, const char* text, int number, const QRect& place)
        {
            auto* a = new TClickLabel(ToQString(text), parent, [this, number] { Recolour(number); });
            a->setGeometry(place);
            return a;
        }

        QWidget* BuildMiniature()
        {
            auto* mini = new QFrame(this);
            mini->setFrameShape(QFrame::Box);
            mini->setFixedSize(560, 230);
            desktop_ = Area(mini, "", 2, { 0, 0, 560, 230 });
            toolbar_ = new QLabel(mini);
            toolbar_->setGeometry(0, 0, 560, 22);
            tabs_ = new QLabel(ToQString("  Tabulatoren"), mini);
            tabs_->setGeometry(20, 34, 200, 18);
            // the labels leave room for the largest screen font (12 points, the title bold)
            title_ = Area(mini, "", 5, { 20, 52, 520, 30 });
            titleText_ = Area(title_, " Titel-Panel", 6, { 4, 4, 200, 22 });
            notice_ = Area(mini, "", 3, { 20, 82, 520, 22 });
            noticeText_ = Area(notice_, "Hinweis-Panel ", 4, { 310, 0, 200, 22 });
            noticeText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            fixed_ = Area(mini, " Ausgabe fixed", 7, { 20, 104, 520, 22 });
            body_ = Area(mini, "", 8, { 20, 126, 520, 60 });
            bodyText_ = Area(body_, " E/A-Bereich", 9, { 4, 4, 200, 22 });
            edit_ = Area(body_, " markiertes Editfeld", 13, { 270, 32, 240, 24 });
            status_ = Area(mini, "", 11, { 0, 206, 560, 24 });
            statusText_ = Area(status_, " Statusanzeige", 12, { 4, 2, 200, 20 });
            return mini;
        }

        void Recolour(int number)
        {
            for (const auto& a : TTxtOptModel::Areas()) {
                if (a.number != number)
                    continue;
                SetDialogPosition(4);
                TColour c = m_.Colour(a.colour);
                if (ChooseColour(a.text, c, this)) {
                    m_.SetColour(a.colour, c);
                    Refresh();
                }
            }
        }

        void Take()
        {
            if (refreshing_)
                return;
            m_.bufferAutomatic = buffer_->isChecked();
            m_.csvCopies = csv_->isChecked();
            m_.separator = FromQString(sep_->text());
            m_.askCopyFile = ask_->isChecked();
            m_.freeCopyName = free_->isChecked();
            m_.noSingleCopies = noCopies_->isChecked();
            m_.MarkChanged();
            Enable();
        }

        void Enable()
        {
            bool on = m_.CopyControlsEnabled(), shown = m_.CopyControlsVisible();
            for (QWidget* w : std::initializer_list<QWidget*> { csv_, sepLabel_, sep_, ask_, free_ }) {
                w->setEnabled(on);
                w->setVisible(shown && ((w != sep_ && w != sepLabel_) || m_.SeparatorVisible()));
            }
        }

        void Refresh()
        {
            refreshing_ = true;
            auto bg = [this](QWidget* w, int colour, int text) {
                w->setStyleSheet("background:" + Css(m_.Colour(colour))
                    + (text >= 0 ? ";color:" + Css(m_.Colour(text)) : QString()));
            };
            bg(desktop_, 1, -1);
            bg(toolbar_, 0, -1);
            bg(tabs_, 13, 14);
            bg(title_, 4, 5);
            bg(titleText_, 4, 5);
            bg(notice_, 2, 3);
            bg(noticeText_, 2, 3);
            bg(fixed_, 6, 8);
            bg(body_, 7, 8);
            bg(bodyText_, 7, 8);
            bg(edit_, 12, 8);
            bg(status_, 10, 11);
            bg(statusText_, 10, 11);
            QFont f = ToQFont(m_.TableFont());
            for (QWidget* w :
                std::initializer_list<QWidget*> { titleText_, noticeText_, fixed_, bodyText_, edit_ })
                w->setFont(f);
            // the title panel writes bold, as in the table window
            QFont bold = f;
            bold.setBold(m_.TableFont().name != "Fixedsys");
            titleText_->setFont(bold);
            int s = m_.Scheme();
            scheme_->setCurrentIndex(s - 1);
            buffer_->setChecked(m_.bufferAutomatic);
            csv_->setChecked(m_.csvCopies);
            sep_->setText(ToQString(m_.separator));
            ask_->setChecked(m_.askCopyFile);
            free_->setChecked(m_.freeCopyName);
            noCopies_->setChecked(m_.noSingleCopies);
            Enable();
            refreshing_ = false;
        }

        TTxtOptModel& m_;
        QLabel *desktop_ {}, *toolbar_ {}, *tabs_ {}, *title_ {}, *titleText_ {}, *notice_ {},
            *noticeText_ {}, *fixed_ {}, *body_ {}, *bodyText_ {}, *edit_ {}, *status_ {}, *statusText_ {};
        QComboBox* scheme_ {};
        QPushButton *screenFont_ {}, *printerFont_ {};
        QCheckBox *buffer_ {}, *csv_ {}, *ask_ {}, *free_ {}, *noCopies_ {};
        QLabel* sepLabel_ {};
        QLineEdit* sep_ {};
        bool refreshing_ = false;
    };
}

bool EditTextOptions(bool hideSeparator, int copyMode, QWidget* parent)
{
    TTxtOptModel m(Settings().GetTextBlock(), hideSeparator, copyMode);
    TTxtOptDlg dlg(m, parent);
    if (dlg.exec() != QDialog::Accepted || !m.Changed())
        return false;
    if (!TTxtOptModel::Commit(Settings(), m.Block()))
        ShowError(Settings().FileName() + ": Schreibfehler!");
    return true;
}

// ---- graphics options ----

namespace {
    class TGrfOptDlg : public QDialog {
    public:
        TGrfOptDlg(TGrfOptModel& model, QWidget* parent)
            : QDialog(parent)
            , m_(model)
        {
            setWindowTitle(ToQString("Graphik-Optionen"));
            setObjectName(QStringLiteral("TGrfOptDlg"));
            NoMaximiseButton(*this);
            auto* layout = new QVBoxLayout(this);
            auto* previews = new QHBoxLayout;
            left_ = new QLabel(this);
            right_ = new QLabel(this);
            for (QLabel* l : { left_, right_ }) {
                l->setFixedSize(kW, kH);
                l->setFrameShape(QFrame::Box);
                previews->addWidget(l);
            }
            layout->addLayout(previews);

            auto* buttons = new QHBoxLayout;
            auto button = [&](const char* text, std::function<void()> f) {
                auto* b = new QPushButton(ToQString(text), this);
                connect(b, &QPushButton::clicked, this, std::move(f));
                buttons->addWidget(b);
                return b;
            };
            button("Schrift", [this] { Font(); });
            button("Schriftstil", [this] { TextStyles(); });
            button("Farbe", [this] { ShowList(0); });
            button("Layout", [this] { ShowList(7); });
            auto* output = button("Ausgabe", [this] { Output(); });
            output->setVisible(m_.OutputButton());
            buttons->addSpacing(10);
            buttons->addWidget(new QLabel(ToQString("Reihe"), this));
            for (int s = 1; s <= 6; ++s) {
                auto* b = button(std::to_string(s).c_str(), [this, s] { ShowList(s); });
                b->setFixedWidth(28);
            }
            layout->addLayout(buttons);

            auto* listRow = new QHBoxLayout;
            auto* listColumn = new QVBoxLayout;
            listLabel_ = new QLabel(this);
            list_ = new QListWidget(this);
            list_->setMinimumHeight(220);
            listColumn->addWidget(listLabel_);
            listColumn->addWidget(list_);
            listRow->addLayout(listColumn, 1);
            schemeBox_ = new QWidget(this);
            auto* sl = new QVBoxLayout(schemeBox_);
            sl->addWidget(new QLabel(ToQString(" Farbschema : "), schemeBox_));
            scheme_ = new QComboBox(schemeBox_);
            for (const auto& n : TGrfOptModel::SchemeNames())
                scheme_->addItem(ToQString(n));
            sl->addWidget(scheme_);
            sl->addStretch();
            listRow->addWidget(schemeBox_);
            layout->addLayout(listRow);
            connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Choose(list_->currentRow()); });
            connect(scheme_, &QComboBox::activated, this, [this](int i) { Redraw(m_.SetScheme(i + 1)); });

            auto* box = OkCancelBox(*this, 2);
            auto* standard = box->addButton(ToQString("Standard"), QDialogButtonBox::ResetRole);
            connect(standard, &QPushButton::clicked, this, [this] {
                Redraw(m_.Standard());
                ShowList(list_mode_);
            });
            connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
            layout->addWidget(box);
            ShowList(0);
            Redraw(TGrfOptModel::kBoth);
        }

    private:
        static constexpr int kW = 330, kH = 250;

        void Redraw(int which)
        {
            if (which & TGrfOptModel::kLeft)
                left_->setPixmap(
                    QPixmap::fromImage(RenderImage(GraphicsSample(m_.Block(), false), kW, kH, false)));
            if (which & TGrfOptModel::kRight)
                right_->setPixmap(
                    QPixmap::fromImage(RenderImage(GraphicsSample(m_.Block(), true), kW, kH, true)));
            int s = m_.Scheme();
            scheme_->setCurrentIndex(s - 1);
        }

        // 0 colours, 1..6 a series, 7 layout
        void ShowList(int mode)
        {
            list_mode_ = mode;
            list_->clear();
            schemeBox_->setVisible(mode == 0);
            if (mode == 0) {
                listLabel_->setText(ToQString("Farbe"));
                for (const auto& c : TGrfOptModel::ColourItems())
                    list_->addItem(ToQString(c.text));
            } else if (mode == 7) {
                listLabel_->setText(ToQString("Layout"));
                for (const auto& c : TGrfOptModel::LayoutItems())
                    list_->addItem(ToQString(c.text));
            } else {
                listLabel_->setText(ToQString("Reihe " + std::to_string(mode) + " :"));
                for (const auto& c : TGrfOptModel::SeriesItems())
                    list_->addItem(ToQString(c));
            }
        }

        int Option(const std::string& caption, const std::string& group,
            const std::vector<std::string>& items, int current)
        {
            SetDialogPosition(4);
            return ChooseOption(caption, group, items, 2, current);
        }

        void Choose(int row)
        {
            if (row < 0)
                return;
            if (list_mode_ == 0) {
                const auto& item = TGrfOptModel::ColourItems()[static_cast<std::size_t>(row)];
                TColour c = m_.Colour(item.index);
                SetDialogPosition(4);
                if (ChooseColour(item.text, c, this))
                    Redraw(m_.SetColour(item.index, c));
                return;
            }
            if (list_mode_ == 7) {
                int n = row + 1;
                const auto& item = TGrfOptModel::LayoutItems()[static_cast<std::size_t>(row)];
                if (item.choices.empty()) {
                    int v
                        = ChooseNumber("Layout", item.label, m_.Layout(n), item.maximum, item.minimum, this);
                    Redraw(m_.SetLayout(n, v));
                } else {
                    int v = Option("Layout", item.text, item.choices, m_.Layout(n));
                    if (v >= 0)
                        Redraw(m_.SetLayout(n, v));
                }
                return;
            }
            int s = list_mode_;
            std::string caption = "Reihe " + std::to_string(s);
            const std::string& text = TGrfOptModel::SeriesItems()[static_cast<std::size_t>(row)];
            int v = -1;
            switch (row) {
            case 0: {
                TColour c = m_.Colour(s);
                SetDialogPosition(4);
                if (ChooseColour(caption + " - Farbe", c, this))
                    Redraw(m_.SetColour(s, c));
                return;
            }
            case 1:
                if ((v = Option(caption, text, TGrfOptModel::MarkerNames(), m_.Marker(s))) >= 0)
                    Redraw(m_.SetMarker(s, v));
                return;
            case 2:
                if ((v = Option(caption, text, TGrfOptModel::LineNames(), m_.LineScreen(s) - 1)) >= 0)
                    Redraw(m_.SetLineScreen(s, v + 1));
                return;
            case 3:
                if ((v = Option(caption, text, TGrfOptModel::FillNames(), m_.FillScreen(s))) >= 0)
                    Redraw(m_.SetFillScreen(s, v));
                return;
            case 4:
                if ((v = Option(caption, text, TGrfOptModel::LineNames(), m_.LineMono(s) - 1)) >= 0)
                    Redraw(m_.SetLineMono(s, v + 1));
                return;
            default:
                if ((v = Option(caption, text, TGrfOptModel::FillNames(), m_.FillMono(s))) >= 0)
                    Redraw(m_.SetFillMono(s, v));
            }
        }

        void Font()
        {
            TFontDesc start = m_.Font();
            start.size = 8;
            start.style = 0;
            if (auto f = PickFont(start, 15, this))
                Redraw(m_.SetFont(*f));
        }

        void TextStyles()
        {
            QDialog dlg(this);
            dlg.setWindowTitle(ToQString("Schriftstil"));
            NoMaximiseButton(dlg);
            auto* grid = new QGridLayout;
            const char* rows[] = { "Überschrift", "Achsenbeschriftung", "Legende", "Fußzeilen" };
            QCheckBox* bold[4];
            QSpinBox* size[4];
            grid->addWidget(new QLabel(ToQString("fett"), &dlg), 0, 1);
            grid->addWidget(new QLabel(ToQString("Größe"), &dlg), 0, 2);
            for (int k = 0; k < 4; ++k) {
                grid->addWidget(new QLabel(ToQString(rows[k]), &dlg), k + 1, 0);
                bold[k] = new QCheckBox(&dlg);
                bold[k]->setChecked(m_.Bold(k));
                size[k] = new QSpinBox(&dlg);
                size[k]->setRange(6, k == 0 ? 16 : 15);
                size[k]->setValue(m_.TextSize(k));
                grid->addWidget(bold[k], k + 1, 1);
                grid->addWidget(size[k], k + 1, 2);
            }
            auto* box = OkCancelBox(dlg, 0);
            connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
            auto* l = new QVBoxLayout(&dlg);
            l->addLayout(grid);
            l->addWidget(box);
            if (dlg.exec() != QDialog::Accepted)
                return;
            std::array<int, 4> sizes {};
            std::array<bool, 4> bolds {};
            for (std::size_t k = 0; k < 4; ++k) {
                sizes[k] = size[k]->value();
                bolds[k] = bold[k]->isChecked();
            }
            Redraw(m_.SetTextStyles(sizes, bolds));
        }

        void Output()
        {
            QDialog dlg(this);
            dlg.setWindowTitle(ToQString("Ausgabe"));
            NoMaximiseButton(dlg);
            TGrfOptModel::TOutput o = m_.Output();
            auto radios = [&](const char* caption, const std::vector<const char*>& items, int current) {
                auto* g = new QGroupBox(ToQString(caption), &dlg);
                auto* gl = new QVBoxLayout(g);
                std::vector<QRadioButton*> r;
                for (std::size_t i = 0; i < items.size(); ++i) {
                    r.push_back(new QRadioButton(ToQString(items[i]), g));
                    r.back()->setChecked(static_cast<int>(i) == current);
                    gl->addWidget(r.back());
                }
                return std::pair { g, r };
            };
            auto [widthBox, width] = radios(" Bildbreite Speicherung ",
                { "Bildschirm", "Bildschirm x 2", "Bildschirm x 3" }, o.storeWidth);
            auto [orientBox, orient]
                = radios(" Drucker-Orientierung Graphik ", { "Hochformat", "Querformat" }, o.orientation);
            auto* storeMono = new QCheckBox(ToQString("Speicherung schwarz/weiß"), &dlg);
            auto* printMono = new QCheckBox(ToQString("Graphik schwarz/weiß drucken"), &dlg);
            auto* printDialog = new QCheckBox(ToQString("Druck-Dialog vor Drucken"), &dlg);
            storeMono->setChecked(o.storeMono);
            printMono->setChecked(o.printMono);
            printDialog->setChecked(o.printDialog);
            printDialog->setVisible(m_.PrintDialogOffered());
            auto* box = OkCancelBox(dlg, 0);
            connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
            auto* l = new QVBoxLayout(&dlg);
            for (QWidget* w :
                std::initializer_list<QWidget*> { widthBox, orientBox, storeMono, printMono, printDialog })
                l->addWidget(w);
            l->addWidget(box);
            if (dlg.exec() != QDialog::Accepted)
                return;
            for (std::size_t i = 0; i < width.size(); ++i)
                if (width[i]->isChecked())
                    o.storeWidth = static_cast<int>(i);
            o.orientation = orient[1]->isChecked() ? 1 : 0;
            o.storeMono = storeMono->isChecked();
            o.printMono = printMono->isChecked();
            o.printDialog = printDialog->isChecked();
            m_.SetOutput(o);
        }

        TGrfOptModel& m_;
        QLabel *left_ {}, *right_ {};
        QLabel* listLabel_ {};
        QListWidget* list_ {};
        QWidget* schemeBox_ {};
        QComboBox* scheme_ {};
        int list_mode_ = 0;
    };
}

bool EditGraphicsOptions(TGraphicsBlock& block, bool fromEditor, QWidget* parent)
{
    TGrfOptModel m(block, fromEditor);
    TGrfOptDlg dlg(m, parent);
    if (dlg.exec() != QDialog::Accepted || !m.Changed())
        return false;
    block = m.Block();
    return true;
}

}
