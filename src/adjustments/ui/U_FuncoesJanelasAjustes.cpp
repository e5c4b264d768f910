#include "U_FuncoesJanelasAjustes.h"

#include "U_ComboVorstal.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBMemoLimitado.h"

namespace JanelasAjustes {

TDBMemoVorstal* NovoMemo(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                         const QString& Campo, int TamanhoMaximo) {
    auto* m = new TDBMemoLimitado(TamanhoMaximo, Pai);
    m->setObjectName(Nome);
    m->SetDataSource(Fonte);
    m->SetDataField(Campo);
    m->setMaximumHeight(80);
    return m;
}

TDBCheckBoxVorstal* NovaCaixa(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                              const QString& Texto, const QString& Campo, const QString& Marcado,
                              const QString& Desmarcado) {
    auto* c = new TDBCheckBoxVorstal(Pai);
    c->setObjectName(Nome);
    c->setText(Texto);
    c->SetDataSource(Fonte);
    c->SetDataField(Campo);
    c->SetValueChecked(Marcado);
    c->SetValueUnchecked(Desmarcado);
    return c;
}

TDBComboBoxVorstal* NovoCombo(QWidget* Pai, TDataSource* Fonte, const QString& Nome,
                              const QString& Campo, const QStringList& Itens,
                              const QStringList& Valores) {
    auto* c = new TDBComboBoxVorstal(Pai);
    c->setObjectName(Nome);
    TrocarOpcoes(c, Itens, Valores);
    c->SetDataSource(Fonte);
    c->SetDataField(Campo);
    return c;
}

bool ChaveInteira(const QString& Valor, qint64& Numero) {
    bool ok = false;
    Numero = Valor.trimmed().toLongLong(&ok);
    return ok;
}

void TrocarOpcoes(TComboValores* Combo, const QStringList& Itens, const QStringList& Valores) {
    Combo->LimparItensValores();
    for (int i = 0; i < Itens.size() && i < Valores.size(); ++i)
        Combo->AddItemValue(Itens[i], Valores[i]);
}

}  // namespace JanelasAjustes
