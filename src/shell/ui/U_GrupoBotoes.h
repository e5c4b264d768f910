#pragma once

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QString>

// The titled button groups of the processing windows' command bars.
namespace GrupoBotoes {

// A titled group added to Destino; its buttons are laid out along Orientacao.
inline QGroupBox* Novo(QWidget* Pai, QBoxLayout* Destino, const QString& Titulo,
                       Qt::Orientation Orientacao) {
    auto* g = new QGroupBox(Titulo, Pai);
    if (Orientacao == Qt::Horizontal)
        new QHBoxLayout(g);
    else
        new QVBoxLayout(g);
    Destino->addWidget(g);
    return g;
}

// A button named Nome at the end of Grupo; Enter does not press it.
inline QPushButton* Botao(QGroupBox* Grupo, const char* Nome, const QString& Texto) {
    auto* b = new QPushButton(Texto, Grupo);
    b->setObjectName(QString::fromLatin1(Nome));
    b->setAutoDefault(false);
    Grupo->layout()->addWidget(b);
    return b;
}

}  // namespace GrupoBotoes
