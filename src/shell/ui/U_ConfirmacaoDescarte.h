#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

class TF_CadastroPadrao;

// Asks before the data typed in a register window's insert or change is thrown away. Typed
// means a column differs from the row as "Incluir" or "Alterar" left it, the window's own
// defaults included. Created by the window after its own set-up, so that it sees each of those
// clicks after the window did.
class TConfirmacaoDescarte : public QObject {
    Q_OBJECT
  public:
    // Pergunta: the question shown, naming what would be discarded.
    TConfirmacaoDescarte(TF_CadastroPadrao* Janela, QString Pergunta);

    // True outside an insert or change, when nothing was typed, or when the user confirms.
    bool Confirmar() const;

  private:
    void GuardarLinhaPreparada();

    TF_CadastroPadrao* janela_;
    QString pergunta_;
    QVariantList linhaPreparada_;
};
