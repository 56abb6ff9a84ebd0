#include "gui/windows/graphics_editor_dialog.h"

#include "app/settings.h"
#include "gui/dialogs/dialog_support.h"
#include "gui/dialogs/output_options_dialogs.h"
#include "gui/event_filter_function.h"
#include "paint/qt_canvas.h"
#include "paint/qt_text.h"
#include "platform/user_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zam {

namespace {
    // Input fields take the focused-field colour while they have the focus.
    bool ColourFocus(QObject* watched, QEvent* event)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w != nullptr && event->type() == QEvent::FocusIn)
            w->setStyleSheet("background:" + ToQColor(Settings().Colour(12)).name());
        else if (w != nullptr && event->type() == QEvent::FocusOut)
            w->setStyleSheet(QStringLiteral("background:white"));
        return false;
    }

    class TEdiGraf : public QDialog {
    public:
        TEdiGraf(TEdiGrafModel& model, QWidget* parent)
            : QDialog(parent)
            , m_(model)
            , focus_(new TFunctionFilter(ColourFocus, this))
        {
            setWindowTitle(ToQString("Graphik editieren"));
            setObjectName(QStringLiteral("TEdiGraf"));
            NoMaximiseButton(*this);
            auto* layout = new QVBoxLayout(this);
            tabs_ = new QTabBar(this);
            for (TEdiPage p : m_.Pages())
                tabs_->addTab(ToQString(TEdiGrafModel::PageCaption(p)));
            layout->addWidget(tabs_);
            stack_ = new QStackedWidget(this);
            stack_->addWidget(TitlesPage());
            stack_->addWidget(AxisPage());
            stack_->addWidget(LegendPage());
            stack_->addWidget(SpecialPage());
            layout->addWidget(stack_, 1);
            auto* under = new QHBoxLayout;
            auto* fromMemory = new QPushButton(ToQString("aus &Speicher"), this);
            auto* currentEntries = new QPushButton(ToQString("aktuelle &Eintr."), this);
            under->addWidget(fromMemory);
            under->addWidget(currentEntries);
            under->addStretch();
            layout->addLayout(under);
            auto* box = new QDialogButtonBox(this);
            auto* save = box->addButton(ToQString("Layout si&chern"), QDialogButtonBox::ActionRole);
            auto* take = box->addButton(ToQString("Layou&t aus Sp."), QDialogButtonBox::ActionRole);
            auto* general = box->addButton(ToQString("Allge&mein"), QDialogButtonBox::ActionRole);
            box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
            box->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
            AddHelpButton(*box, 10, 0);
            layout->addWidget(box);
            for (QPushButton* b : { save, take, fromMemory, currentEntries })
                b->setVisible(m_.MemoryOffered());
            for (QPushButton* b : { take, fromMemory, currentEntries })
                memoryButtons_.push_back(b);
            EnableMemory();
            connect(fromMemory, &QPushButton::clicked, this, [this] {
                m_.ShowFromMemory();
                Load();
            });
            connect(currentEntries, &QPushButton::clicked, this, [this] {
                m_.ShowCurrentEntries();
                Load();
            });
            connect(save, &QPushButton::clicked, this, [this] {
                Store();
                if (m_.SaveLayout())
                    EnableMemory();
            });
            connect(take, &QPushButton::clicked, this, [this] {
                int c = ChooseOption("Aus Speicher", "",
                    { "Layout (Skalierung, Beschriftungen, ...)", "Allg.Einstellungen (Linienarten,..)",
                        "Beides" },
                    10, 2);
                if (c >= 0) {
                    m_.TakeFromMemory(c);
                    Load();
                }
            });
            connect(general, &QPushButton::clicked, this, [this] {
                Store();
                if (!m_.Apply())
                    return;
                EditGraphicsOptions(m_.EditedStyle(), true, this);
                m_.Reshow();
                Load();
            });
            connect(box, &QDialogButtonBox::accepted, this, [this] {
                Store();
                if (m_.Accept(changed_))
                    accept();
            });
            connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
            connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
                Store();
                if (!m_.ChangePage(index)) {
                    QSignalBlocker b(tabs_);
                    tabs_->setCurrentIndex(m_.PageIndex());
                    return;
                }
                Load();
            });
            for (QWidget* w : findChildren<QLineEdit*>())
                w->installEventFilter(focus_);
            for (QWidget* w : findChildren<QPlainTextEdit*>())
                w->installEventFilter(focus_);
            Load();
            resize(560, 470);
        }
        bool Changed() const { return changed_; }

    private:
        QLineEdit* Edit(QWidget* parent, int length)
        {
            auto* e = new QLineEdit(parent);
            e->setMaxLength(length);
            return e;
        }

        QWidget* TitlesPage()
        {
            auto* p = new QWidget(this);
            auto* f = new QFormLayout(p);
            line1_ = Edit(p, 80);
            line2_ = Edit(p, 80);
            line1_->setObjectName(QStringLiteral("line1"));
            footLeft_ = new QPlainTextEdit(p);
            footRight_ = new QPlainTextEdit(p);
            f->addRow(ToQString("1. Zeile :"), line1_);
            f->addRow(ToQString("2. Zeile :"), line2_);
            f->addRow(new QLabel(ToQString("Fußzeilen links (max. 6) :"), p));
            f->addRow(footLeft_);
            f->addRow(new QLabel(ToQString("Fußzeilen rechts (max. 6) :"), p));
            f->addRow(footRight_);
            // the memos hold 480 and 240 characters
            auto limit = [](QPlainTextEdit* e, int n) {
                QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, n] {
                    QString t = e->toPlainText();
                    if (t.size() > n) {
                        QSignalBlocker b(e);
                        e->setPlainText(t.left(n));
                    }
                });
            };
            limit(footLeft_, 480);
            limit(footRight_, 240);
            return p;
        }

        QWidget* AxisPage()
        {
            auto* p = new QWidget(this);
            auto* v = new QVBoxLayout(p);
            auto* top = new QGridLayout;
            caption_ = Edit(p, 40);
            offset_ = Edit(p, 3);
            offset_->setFixedWidth(40);
            top->addWidget(new QLabel(ToQString("Achsenbezeichnung"), p), 0, 0);
            top->addWidget(caption_, 0, 1, 1, 3);
            top->addWidget(new QLabel(ToQString("Achse abgesetzt um"), p), 1, 0);
            top->addWidget(offset_, 1, 1);
            top->addWidget(new QLabel(ToQString("Graphik-Einheiten"), p), 1, 2);
            auto* pos = new QGroupBox(ToQString(" Position Achsenbez. "), p);
            auto* pl = new QHBoxLayout(pos);
            beside_ = new QRadioButton(ToQString("daneben"), pos);
            atEnd_ = new QRadioButton(ToQString("am Ende"), pos);
            pl->addWidget(beside_);
            pl->addWidget(atEnd_);
            top->addWidget(pos, 2, 0, 1, 4);
            v->addLayout(top);

            automatic_ = new QWidget(p);
            auto* a = new QGridLayout(automatic_);
            from_ = Edit(automatic_, 20);
            to_ = Edit(automatic_, 20);
            toLabel_ = new QLabel(ToQString("bis"), automatic_);
            a->addWidget(new QLabel(ToQString("Skala"), automatic_), 0, 0);
            a->addWidget(new QLabel(ToQString("von"), automatic_), 0, 1);
            a->addWidget(from_, 0, 2);
            a->addWidget(toLabel_, 0, 3);
            a->addWidget(to_, 0, 4);
            intervals_ = Edit(automatic_, 3);
            decimals_ = Edit(automatic_, 1);
            step_ = Edit(automatic_, 2);
            a->addWidget(new QLabel(ToQString("Teilintervalle"), automatic_), 1, 0);
            a->addWidget(intervals_, 1, 2);
            a->addWidget(new QLabel(ToQString("Nachkommastellen"), automatic_), 2, 0);
            a->addWidget(decimals_, 2, 2);
            a->addWidget(new QLabel(ToQString("Beschriftungsabstand"), automatic_), 3, 0);
            a->addWidget(step_, 3, 2);
            grid_ = new QCheckBox(ToQString("Gitterlinien"), automatic_);
            a->addWidget(grid_, 4, 0);
            labelRange_ = new QLabel(ToQString("Grenzen Skalenbeschriftung"), automatic_);
            labelFrom_ = Edit(automatic_, 20);
            labelTo_ = Edit(automatic_, 20);
            a->addWidget(labelRange_, 5, 0);
            a->addWidget(labelFrom_, 5, 2);
            a->addWidget(labelTo_, 5, 4);
            specialsButton_ = new QPushButton(ToQString("Zusätzliche Sondereinträge"), automatic_);
            a->addWidget(specialsButton_, 6, 0, 1, 3);
            connect(specialsButton_, &QPushButton::clicked, this, [this] { Specials(); });
            v->addWidget(automatic_);

            ticks_ = new QTableWidget(p);
            ticks_->setColumnCount(4);
            ticks_->setHorizontalHeaderLabels({ "L", "M", "G", "Skalentext" });
            ticks_->horizontalHeader()->setStretchLastSection(true);
            for (int c = 0; c < 3; ++c)
                ticks_->setColumnWidth(c, 30);
            connect(ticks_, &QTableWidget::cellClicked, this, [this](int r, int c) {
                if (c < 1 || c > 2)
                    return;
                QTableWidgetItem* item = ticks_->item(r, c);
                item->setText(item->text().isEmpty() ? QStringLiteral("x") : QString());
            });
            v->addWidget(ticks_, 1);
            auto* labels = new QGroupBox(ToQString(" Skalenbeschriftung "), p);
            auto* ll = new QHBoxLayout(labels);
            normal_ = new QRadioButton(ToQString("normal"), labels);
            rotated_ = new QRadioButton(ToQString("gedreht"), labels);
            ll->addWidget(normal_);
            ll->addWidget(rotated_);
            labelsBox_ = labels;
            v->addWidget(labels);
            shift_ = new QCheckBox(ToQString("Skalenverschiebung nach rechts"), p);
            v->addWidget(shift_);
            v->addStretch();
            return p;
        }

        QWidget* LegendPage()
        {
            auto* p = new QWidget(this);
            auto* v = new QVBoxLayout(p);
            v->addWidget(new QLabel(ToQString(" Legenden-Position: "), p));
            placement_ = new QComboBox(p);
            for (const auto& s : TEdiGrafModel::LegendPlacements())
                placement_->addItem(ToQString(s));
            v->addWidget(placement_);
            v->addWidget(new QLabel(ToQString("Legenden-Texte :"), p));
            entries_ = new QTableWidget(p);
            entries_->setColumnCount(1);
            entries_->horizontalHeader()->hide();
            entries_->horizontalHeader()->setStretchLastSection(true);
            v->addWidget(entries_, 1);
            return p;
        }

        QWidget* SpecialPage()
        {
            auto* p = new QWidget(this);
            auto* v = new QVBoxLayout(p);
            autoBox_ = new QCheckBox(ToQString("Größe xy-Ebene selbständig ermitteln"), p);
            v->addWidget(autoBox_);
            auto* g = new QGroupBox(ToQString(" Individuelle Vorgaben "), p);
            auto* gl = new QGridLayout(g);
            for (auto** e : { &left_, &bottom_, &right_, &top_ }) {
                *e = Edit(g, 3);
                (*e)->setFixedWidth(50);
            }
            gl->addWidget(new QLabel(ToQString("Linke untere Ecke :"), g), 0, 0);
            gl->addWidget(left_, 0, 1);
            gl->addWidget(bottom_, 0, 2);
            gl->addWidget(new QLabel(ToQString("Rechte obere Ecke :"), g), 1, 0);
            gl->addWidget(right_, 1, 1);
            gl->addWidget(top_, 1, 2);
            gl->addWidget(new QLabel(ToQString("von Bildbreite,"), g), 2, 1);
            gl->addWidget(new QLabel(ToQString("bzw. Bildhöhe"), g), 2, 2);
            v->addWidget(g);
            v->addStretch();
            return p;
        }

        void Specials()
        {
            QDialog dlg(this);
            dlg.setWindowTitle(ToQString("Zusätzliche Sondereinträge"));
            NoMaximiseButton(dlg);
            auto* l = new QVBoxLayout(&dlg);
            l->addWidget(new QLabel(ToQString("Sondereinträge y-Achse bei :"), &dlg));
            std::vector<QLineEdit*> rows;
            for (const std::string& s : m_.axis.specials) {
                rows.push_back(Edit(&dlg, 20));
                rows.back()->setText(ToQString(s));
                l->addWidget(rows.back());
            }
            auto* back = new QPushButton(ToQString("&Zurück"), &dlg);
            connect(back, &QPushButton::clicked, &dlg, &QDialog::accept);
            l->addWidget(back);
            dlg.exec();
            for (std::size_t i = 0; i < rows.size(); ++i)
                m_.axis.specials[i] = FromQString(rows[i]->text());
        }

        void EnableMemory()
        {
            for (QPushButton* b : memoryButtons_)
                b->setEnabled(m_.MemoryUsable());
        }

        // The model's fields into the page's widgets.
        void Load()
        {
            {
                QSignalBlocker b(tabs_);
                tabs_->setCurrentIndex(m_.PageIndex());
            }
            switch (m_.Page()) {
            case TEdiPage::Titles:
                stack_->setCurrentIndex(0);
                line1_->setText(ToQString(m_.titles.line1));
                line2_->setText(ToQString(m_.titles.line2));
                footLeft_->setPlainText(ToQString(m_.titles.footLeft));
                footRight_->setPlainText(ToQString(m_.titles.footRight));
                break;
            case TEdiPage::XAxis:
            case TEdiPage::YAxis: {
                stack_->setCurrentIndex(1);
                const TAxisFields& a = m_.axis;
                bool x = m_.Page() == TEdiPage::XAxis;
                caption_->setText(ToQString(a.caption));
                offset_->setText(ToQString(a.offset));
                (a.captionPosition == 0 ? beside_ : atEnd_)->setChecked(true);
                automatic_->setVisible(a.automatic);
                ticks_->setVisible(!a.automatic);
                from_->setText(ToQString(a.from));
                to_->setText(ToQString(a.to));
                from_->setEnabled(a.boundsEditable == 0);
                to_->setEnabled(a.boundsEditable <= 1);
                toLabel_->setText(ToQString(a.boundsEditable == 1 ? "Max." : "bis"));
                intervals_->setText(ToQString(a.intervals));
                decimals_->setText(ToQString(a.decimals));
                step_->setText(ToQString(a.step));
                grid_->setChecked(a.grid);
                for (QWidget* w : std::initializer_list<QWidget*> { labelRange_, labelFrom_, labelTo_ })
                    w->setVisible(a.labelRangeShown);
                labelFrom_->setText(ToQString(a.labelFrom));
                labelTo_->setText(ToQString(a.labelTo));
                specialsButton_->setVisible(a.specialsOffered);
                (a.vertical ? rotated_ : normal_)->setChecked(true);
                labelsBox_->setVisible(a.automatic || x);
                shift_->setVisible(a.shiftOffered);
                shift_->setChecked(a.shiftRight);
                ticks_->setRowCount(static_cast<int>(a.ticks.size()));
                for (int r = 0; r < ticks_->rowCount(); ++r) {
                    const TTickRow& t = a.ticks[static_cast<std::size_t>(r)];
                    ticks_->setItem(r, 0, new QTableWidgetItem(ToQString(t.lines)));
                    ticks_->setItem(r, 1, new QTableWidgetItem(t.tick ? QStringLiteral("x") : QString()));
                    ticks_->setItem(r, 2, new QTableWidgetItem(t.grid ? QStringLiteral("x") : QString()));
                    ticks_->setItem(r, 3, new QTableWidgetItem(ToQString(t.text)));
                    for (int c = 1; c <= 2; ++c)
                        ticks_->item(r, c)->setFlags(Qt::ItemIsEnabled);
                }
                break;
            }
            case TEdiPage::Legend: {
                stack_->setCurrentIndex(2);
                placement_->setCurrentIndex(m_.legend.placement - 1);
                const auto& e = m_.legend.entries;
                entries_->setRowCount(static_cast<int>(e.size()) + 1);
                QStringList rows { ToQString("Leittext") };
                entries_->setItem(0, 0, new QTableWidgetItem(ToQString(m_.legend.caption)));
                for (std::size_t i = 0; i < e.size(); ++i) {
                    rows << ToQString("Rubrik " + std::to_string(i + 1) + " :");
                    entries_->setItem(static_cast<int>(i) + 1, 0, new QTableWidgetItem(ToQString(e[i])));
                }
                entries_->setVerticalHeaderLabels(rows);
                break;
            }
            case TEdiPage::Special:
                stack_->setCurrentIndex(3);
                autoBox_->setChecked(m_.special.automatic);
                left_->setText(ToQString(m_.special.left));
                bottom_->setText(ToQString(m_.special.bottom));
                right_->setText(ToQString(m_.special.right));
                top_->setText(ToQString(m_.special.top));
                break;
            }
        }

        // The page's widgets into the model's fields.
        void Store()
        {
            auto text = [](const QTableWidgetItem* i) {
                return i == nullptr ? std::string() : FromQString(i->text());
            };
            switch (m_.Page()) {
            case TEdiPage::Titles:
                m_.titles.line1 = FromQString(line1_->text());
                m_.titles.line2 = FromQString(line2_->text());
                m_.titles.footLeft = FromQString(footLeft_->toPlainText());
                m_.titles.footRight = FromQString(footRight_->toPlainText());
                break;
            case TEdiPage::XAxis:
            case TEdiPage::YAxis: {
                TAxisFields& a = m_.axis;
                a.caption = FromQString(caption_->text());
                a.offset = FromQString(offset_->text());
                a.captionPosition = atEnd_->isChecked() ? 1 : 0;
                a.from = FromQString(from_->text());
                a.to = FromQString(to_->text());
                a.intervals = FromQString(intervals_->text());
                a.decimals = FromQString(decimals_->text());
                a.step = FromQString(step_->text());
                a.grid = grid_->isChecked();
                a.labelFrom = FromQString(labelFrom_->text());
                a.labelTo = FromQString(labelTo_->text());
                a.vertical = rotated_->isChecked();
                a.shiftRight = shift_->isChecked();
                for (int r = 0; r < ticks_->rowCount() && r < static_cast<int>(a.ticks.size()); ++r) {
                    TTickRow& t = a.ticks[static_cast<std::size_t>(r)];
                    t.lines = text(ticks_->item(r, 0));
                    t.tick = !text(ticks_->item(r, 1)).empty();
                    t.grid = !text(ticks_->item(r, 2)).empty();
                    t.text = text(ticks_->item(r, 3));
                }
                break;
            }
            case TEdiPage::Legend:
                m_.legend.placement = placement_->currentIndex() + 1;
                m_.legend.caption = text(entries_->item(0, 0));
                for (std::size_t i = 0; i < m_.legend.entries.size(); ++i)
                    m_.legend.entries[i] = text(entries_->item(static_cast<int>(i) + 1, 0));
                break;
            case TEdiPage::Special:
                m_.special.automatic = autoBox_->isChecked();
                m_.special.left = FromQString(left_->text());
                m_.special.bottom = FromQString(bottom_->text());
                m_.special.right = FromQString(right_->text());
                m_.special.top = FromQString(top_->text());
                break;
            }
        }

        TEdiGrafModel& m_;
        TFunctionFilter* focus_;
        bool changed_ = false;
        QTabBar* tabs_ {};
        QStackedWidget* stack_ {};
        std::vector<QPushButton*> memoryButtons_;
        QLineEdit *line1_ {}, *line2_ {};
        QPlainTextEdit *footLeft_ {}, *footRight_ {};
        QLineEdit *caption_ {}, *offset_ {}, *from_ {}, *to_ {}, *intervals_ {}, *decimals_ {}, *step_ {},
            *labelFrom_ {}, *labelTo_ {};
        QLabel *toLabel_ {}, *labelRange_ {};
        QRadioButton *beside_ {}, *atEnd_ {}, *normal_ {}, *rotated_ {};
        QCheckBox *grid_ {}, *shift_ {};
        QWidget* automatic_ {};
        QWidget* labelsBox_ {};
        QPushButton* specialsButton_ {};
        QTableWidget* ticks_ {};
        QComboBox* placement_ {};
        QTableWidget* entries_ {};
        QCheckBox* autoBox_ {};
        QLineEdit *left_ {}, *bottom_ {}, *right_ {}, *top_ {};
    };
}

bool EditPicture(TPic& picture, TLayoutMemory* memory, QWidget* parent)
{
    TEdiGrafModel m(picture, memory);
    TEdiGraf dlg(m, parent != nullptr ? parent : QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted && dlg.Changed();
}

}
