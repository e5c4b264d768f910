#include "U_PainelStatus.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

TPainelStatus::TPainelStatus(const QString& Titulo, Qt::Orientation Orientacao, int EsticarBarra,
                             QWidget* parent)
    : QGroupBox(Titulo, parent) {
    auto* layout = new QBoxLayout(
        Orientacao == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    L_Processamento = new QLabel(QStringLiteral("Processamento:"), this);
    L_Processamento->setObjectName(QStringLiteral("L_Processamento"));
    L_PontoProc = new QLabel(QStringLiteral("()"), this);
    L_PontoProc->setObjectName(QStringLiteral("L_PontoProc"));
    PS_Processamento = new QProgressBar(this);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    PS_Processamento->setRange(0, 100);
    PS_Processamento->setValue(0);
    const bool horizontal = Orientacao == Qt::Horizontal;
    layout->addWidget(L_Processamento);
    layout->addWidget(L_PontoProc, horizontal ? 1 : 0);
    layout->addWidget(PS_Processamento, horizontal ? EsticarBarra : 0);
}

void TPainelStatus::Mostrar(const QString& PontoProc, int Percentual) {
    QPalette p = L_Processamento->palette();
    FPisca = PontoProc.size() >= 5 && !FPisca;
    p.setColor(QPalette::WindowText, FPisca ? QColor(0x00, 0x99, 0x00) : QColor(Qt::black));
    L_Processamento->setPalette(p);
    L_PontoProc->setText(QLatin1Char('(') + PontoProc + QLatin1Char(')'));
    PS_Processamento->setValue(std::clamp(Percentual, 0, 100));
}
