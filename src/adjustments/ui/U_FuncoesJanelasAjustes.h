#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TComboValores;
class TDBCheckBoxVorstal;
class TDBComboBoxVorstal;
class TDBMemoVorstal;
class TDataSource;

// Editors the adjustment windows build alike, each bound to a column of the window's data
// source.
namespace JanelasAjustes {

TDBMemoVorstal* NovoMemo(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                         const QString& Campo, int TamanhoMaximo = 4000);
// A check box writing Marcado when ticked and Desmarcado when not.
TDBCheckBoxVorstal* NovaCaixa(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                              const QString& Texto, const QString& Campo,
                              const QString& Marcado = QStringLiteral("S"),
                              const QString& Desmarcado = QStringLiteral("N"));
// A combo of fixed options (texts and their values, in order).
TDBComboBoxVorstal* NovoCombo(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                              const QString& Campo, const QStringList& Itens,
                              const QStringList& Valores);
// A lookup's stored key as a whole number (blanks around it allowed): false when it is none,
// so the integer lookups never see a text.
bool ChaveInteira(const QString& Valor, qint64& Numero);
// Replaces a combo's options.
void TrocarOpcoes(TComboValores* Combo, const QStringList& Itens, const QStringList& Valores);

}  // namespace JanelasAjustes
