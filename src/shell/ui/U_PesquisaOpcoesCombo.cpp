#include "U_PesquisaOpcoesCombo.h"

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"

namespace {

const QString kChave = QStringLiteral("CHAVE_COMBO");
const QString kDescricao = QStringLiteral("DESC_COMBO");
const QString kNenhum = QStringLiteral("Nenhum");

}  // namespace

TPesquisaOpcoesCombo::TPesquisaOpcoesCombo(TComboValores& combo,
                                           std::function<void(const QString&)> abrir,
                                           std::function<void()> tomarSelecao)
    : combo_(combo),
      abrir_(std::move(abrir)),
      tomarSelecao_(std::move(tomarSelecao)),
      dataSetLookup_(new TClientDataSet(&combo)) {}

TPesquisaOpcoesCombo::~TPesquisaOpcoesCombo() = default;

void TPesquisaOpcoesCombo::AbrirSQL(const QString& sql) {
    if (!ZQConector || !ZQConector->ConexaoServidor())
        return;
    // Into a dataset of its own first, so a failed lookup leaves the last rows (and the list).
    TClientDataSet linhas;
    sqlCarregado_.clear();
    ZQConector->ConexaoServidor()->AbrirSQL(sql, linhas, false, 0);
    linhas.FieldByName(kChave);
    linhas.FieldByName(kDescricao);
    dataSetLookup_->AssumirDados(linhas);
    sqlCarregado_ = sql;
}

QString TPesquisaOpcoesCombo::SQLChavePendente(const QString& chave) const {
    if (chave.isEmpty() || !OnCarregarListaOpcoesEdit)
        return QString();
    QString sql;
    OnCarregarListaOpcoesEdit(sql, chave);
    if (sql.trimmed().isEmpty() || (sql == sqlCarregado_ && dataSetLookup_->Active()))
        return QString();
    return sql;
}

bool TPesquisaOpcoesCombo::AssumirCarga(const QString& sql, TClientDataSet& linhas) {
    if (!linhas.Active() || !linhas.FindField(kChave) || !linhas.FindField(kDescricao))
        return false;
    dataSetLookup_->AssumirDados(linhas);
    sqlCarregado_ = sql;
    return true;
}

void TPesquisaOpcoesCombo::MontarListaOpcoes() {
    const QString texto = combo_.Text();
    TField* chave = nullptr;
    TField* descricao = nullptr;
    if (dataSetLookup_->Active()) {
        chave = dataSetLookup_->FieldByName(kChave);
        descricao = dataSetLookup_->FieldByName(kDescricao);
        dataSetLookup_->First();
    }
    combo_.LimparItensValores();
    if (IncluirNenhum)
        combo_.AddItemValue(kNenhum, CodOpcaoNenhumDefault);
    if (chave) {
        for (; !dataSetLookup_->Eof(); dataSetLookup_->Next())
            combo_.AddItemValue(descricao->AsString(), chave->AsString());
    }
    const bool bloqueado = combo_.blockSignals(true);
    combo_.setCurrentIndex(-1);
    combo_.blockSignals(bloqueado);
    // Option texts read "code - description": a search fragment goes, a chosen option stays.
    combo_.SetText(IncluirNenhum && !texto.contains(QLatin1Char('-')) ? QString() : texto);
}

bool TPesquisaOpcoesCombo::Pesquisar(bool abrirLista) {
    const QString texto = combo_.Text();
    if (texto.size() < NumMinCaracteres) {
        combo_.LimparItensValores();
        if (IncluirNenhum) {
            combo_.AddItemValue(kNenhum, CodOpcaoNenhumDefault);
            combo_.SetValue(CodOpcaoNenhumDefault);
            combo_.SetText(kNenhum);
            tomarSelecao_();
        }
        return false;
    }
    if (!OnCarregarListaOpcoes)
        return false;
    QString sql;
    OnCarregarListaOpcoes(sql, texto);
    abrir_(sql);
    MontarListaOpcoes();
    if (abrirLista)
        combo_.showPopup();
    return true;
}

void TPesquisaOpcoesCombo::SetarValorPadrao(const QString& sql) {
    abrir_(sql);
    MontarListaOpcoes();
    const int n = combo_.count();
    const int i = n > 2 ? 0 : 1;
    const bool bloqueado = combo_.blockSignals(true);
    combo_.setCurrentIndex(i < n ? i : -1);
    combo_.blockSignals(bloqueado);
}

void TPesquisaOpcoesCombo::MostrarChave(const QString& chave) {
    if (chave.isEmpty() || !OnCarregarListaOpcoesEdit)
        return;
    QString sql;
    OnCarregarListaOpcoesEdit(sql, chave);
    if (sql.isEmpty() || sql != sqlCarregado_ || !dataSetLookup_->Active())
        abrir_(sql);
    MontarListaOpcoes();
    const bool bloqueado = combo_.blockSignals(true);
    combo_.SetValue(chave);
    combo_.blockSignals(bloqueado);
}

void TPesquisaOpcoesCombo::PosicionarLookup(const QString& chave, int item) {
    if (!dataSetLookup_->Active())
        return;
    const TField* campo = dataSetLookup_->FindField(kChave);
    if (!campo || dataSetLookup_->IsEmpty())
        return;
    const TBookmark antes = dataSetLookup_->GetBookmark();
    const int linha = item - (IncluirNenhum ? 1 : 0);
    if (item >= 0 && linha >= 0 && linha < dataSetLookup_->RecordCount() &&
        combo_.count() == dataSetLookup_->RecordCount() + (IncluirNenhum ? 1 : 0)) {
        dataSetLookup_->SetRecNo(linha + 1);
        if (campo->AsString() == chave)
            return;
    }
    for (dataSetLookup_->First(); !dataSetLookup_->Eof(); dataSetLookup_->Next())
        if (campo->AsString() == chave)
            return;
    dataSetLookup_->GotoBookmark(antes);
}
