// The list page of the standard register window: loading, quick search, period filter,
// in-memory order, remembered position and export.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

#include "U_ArquivoIni.h"
#include "U_CadastroPadrao.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DataSetTableModel.h"
#include "U_DataSetToCSVVorstal.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemPadrao.h"
#include "U_VorstalException.h"

namespace {

// The logged taxpayer and tenant on the business object, which its list query uses.
void SetarContexto(TClasseNegocio* objeto) {
    // Nothing is set without a business object or data module; the callers in this unit set the
    // context before they ask for SQLListaCadastro.
    if (objeto == nullptr || DM_Dados == nullptr)
        return;
    if (objeto->AtributoExiste(QStringLiteral("COD_FCONTRIBUINTE")))
        objeto->SetarValorAtributo(QStringLiteral("COD_FCONTRIBUINTE"),
                                   DM_Dados->DadosLogin.cod_contribuinte);
    objeto->SetarValorAtributo(QStringLiteral("CNPJ_LICENCA"), DM_Dados->DadosLogin.chave_licenca);
}

// Accepts a plain identifier, because the name is put into the SQL text unquoted. "NOME_1" passes;
// "1NOME", "A.NOME" and an empty name do not.
bool NomeColunaValido(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(nome).hasMatch();
}

}  // namespace

// The loads of this window end here, whether full list, quick search or saved filter, so the steps
// needed after new rows arrive are kept in one place.
void TF_CadastroPadrao::AbrirLista(const QString& strSQL) {
    if (FObjetoNegocio == nullptr)
        return;
    // A record shown read-only (deletion, preview) gives way to the list.
    CDS_Dados()->SetReadOnly(false);
    FConexaoServidor->AbrirSQL(strSQL, CDS_Dados(), false,
                               FNumMaximoRegistros > 0 ? FNumMaximoRegistros : 0);
    // An order chosen by title click belonged to the rows just replaced.
    FIndiceLista.clear();
    for (int i = 0; i < CDS_Dados()->FieldCount(); ++i)
        FormatarCamposLista(CDS_Dados()->Fields(i));
    AtualizarContagemLista();
}

void TF_CadastroPadrao::AtualizarContagemLista() {
    // Counts the rows held in the dataset, which a row limit can keep below the number that match;
    // a closed dataset shows 0.
    L_Lista()->setText(QStringLiteral("Lista de Registros (") +
                       QString::number(CDS_Dados()->Active() ? CDS_Dados()->RecordCount() : 0) +
                       QStringLiteral("):"));
}

void TF_CadastroPadrao::CarregarListaRegistros() {
    // With a saved filter active, the reload repeats that filter and leaves the quick-search
    // column and text as they are.
    if (FFlgIsPesquisaPadrao) {
        ExecutarPesquisaPadrao();
        return;
    }
    FFlgIsPesquisaPadrao = false;
    FFlgIsPesquisaSimples = false;
    if (FObjetoNegocio == nullptr)
        return;
    // The context comes before the list query is requested. The period filter is then wrapped
    // around that query and the ordering is added last, outside the wrapper.
    SetarContexto(FObjetoNegocio.get());
    // The server sorts the list by its first column, the grid's first as a rule.
    AbrirLista(FConexaoServidor->OrdenarPelaPrimeiraColuna(
        AplicarFiltroPeriodo(FObjetoNegocio->SQLListaCadastro())));
    if (!CDS_Dados()->Active())
        return;
    TField* primeiro = ModeloLista()->CampoDaColuna(0);
    if (primeiro == nullptr)
        return;
    // The full list makes the grid's first column the quick-search column and empties the search
    // text, so the label, the column and the shown rows agree.
    FNomeCampoPesquisaSimples = primeiro->FieldName();
    E_CampoPesquisaSimples()->clear();
    L_CampoPesquisaSimples()->setText(primeiro->DisplayLabel() + QStringLiteral(": "));
    // Grid position and dataset position can differ. If the grid's first column is also the
    // dataset's first, the rows already arrive in its order and the order is just recorded;
    // otherwise they are sorted here.
    if (primeiro->Index() == 0)
        CDS_Dados()->SetIndexFieldNamesAplicado(FNomeCampoPesquisaSimples);
    else
        CDS_Dados()->SetIndexFieldNames(FNomeCampoPesquisaSimples);
}

QString TF_CadastroPadrao::TextoMesPeriodo() const {
    // Pads to two digits to match the MM of to_char: month 3 becomes "03", month 10 stays "10".
    return CB_MesPeriodoAutomatico()->currentData().toString().rightJustified(2, QLatin1Char('0'));
}

// Wraps the query instead of editing it, so it works on any select whose output contains the
// period column. For column DT, month 3 and year 2024 the condition is to_char(BOM.DT,'MM/YYYY')
// LIKE '%03/2024%'.
QString TF_CadastroPadrao::AplicarFiltroPeriodo(const QString& strSQL) {
    if (!CB_PeriodoAuto()->isChecked())
        return strSQL;
    return QStringLiteral("select BOM.* from (") + strSQL + QStringLiteral(") BOM ") +
           QStringLiteral(" where to_char(BOM.") + E_NomeCampoFiltroPeriodoAutomatico()->text() +
           QStringLiteral(",'MM/YYYY') LIKE '%") + TextoMesPeriodo() + QLatin1Char('/') +
           S_AnoPeriodoAutomatico()->text() + QStringLiteral("%' ");
}

void TF_CadastroPadrao::ExecutarPesquisaSimples() {
    // The quick search ends saved-filter mode, so the next CarregarListaRegistros loads the full
    // list.
    FFlgIsPesquisaPadrao = false;
    FFlgIsPesquisaSimples = true;
    if (FObjetoNegocio == nullptr)
        return;
    SetarContexto(FObjetoNegocio.get());
    const QString coluna = FNomeCampoPesquisaSimples;
    // Checked before any SQL is built; an empty column name, as before a first load, also ends in
    // this exception.
    if (!NomeColunaValido(coluna))
        throw EVorstalError(QStringLiteral("Campo de pesquisa inválido: \"%1\".").arg(coluna));
    const QString base = QStringLiteral("select lista_aux.* from (") +
                         FObjetoNegocio->SQLListaCadastro() + QStringLiteral(") lista_aux ");
    const QString texto = E_CampoPesquisaSimples()->text();
    QString sql;
    if (!texto.isEmpty()) {
        // A typed % takes over the matching: "silva" becomes "%SILVA%" and matches anywhere, while
        // "silva%" becomes "SILVA%" and matches the beginning only.
        QString valor = texto.contains(QLatin1Char('%'))
                            ? texto
                            : QStringLiteral("%") + texto + QStringLiteral("%");
        valor = valor.toUpper();
        // upper() exists for text only: other kinds are compared through their text, dates
        // as people type them.
        const QString col = QStringLiteral("lista_aux.") + coluna;
        QString expressao = FConexaoServidor->FuncaoUpperCaseBD() + QStringLiteral("(cast(") + col +
                            QStringLiteral(" as text))");
        // The column's type is read from the list now open; with none open the text comparison
        // stays. For a date, "03/2024" finds the days of that month; for a decimal column the
        // point is turned into a comma, so "1,5" finds 1.5.
        if (const TField* f = CDS_Dados()->Active() ? CDS_Dados()->FindField(coluna) : nullptr) {
            if (f->DataType() == ftDate)
                expressao = QStringLiteral("to_char(") + col + QStringLiteral(",'DD/MM/YYYY')");
            else if (f->DataType() == ftDateTime)
                expressao =
                    QStringLiteral("to_char(") + col + QStringLiteral(",'DD/MM/YYYY HH24:MI:SS')");
            else if (f->IsFloat())
                expressao =
                    QStringLiteral("replace(cast(") + col + QStringLiteral(" as text),'.',',')");
        }
        // Texto() has to supply the complete SQL literal, quotes included, since none are added
        // around it here.
        sql = base + QStringLiteral("where ") + expressao + QStringLiteral(" like (") +
              TConexaoServidor::Texto(valor) + QStringLiteral(") escape ''");
    } else {
        // Without search text all rows are listed, ordered by the search column.
        sql = base + QStringLiteral(" order by  ") + coluna;
    }
    AbrirLista(AplicarFiltroPeriodo(sql));
    ConfigurarTela();
}

void TF_CadastroPadrao::E_CampoPesquisaSimplesKeyPress() {
    ExecutarPesquisaSimples();
}

void TF_CadastroPadrao::CB_MesPeriodoAutomaticoChange() {
    // Goes through the quick search, so changing the month also leaves saved-filter mode. The
    // period enters the query only while CB_PeriodoAuto is ticked.
    ExecutarPesquisaSimples();
}

void TF_CadastroPadrao::S_AnoPeriodoAutomaticoChange() {
    ExecutarPesquisaSimples();
}

void TF_CadastroPadrao::GravarPeriodoIni() {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return;
    TArquivoIni* ini = DM_Dados->ArquivoIni();
    // The whole parameter group is read, two values are replaced and it is written back, so its
    // other values are kept.
    TParamFiltroPeriodoAuto p = ini->ParamFiltroPeriodoAuto();
    // Stored as the combo holds it, without the zero padding of TextoMesPeriodo.
    p.MesPesquisa = CB_MesPeriodoAutomatico()->currentData().toString();
    p.AnoPesquisa = S_AnoPeriodoAutomatico()->text();
    ini->SetParamFiltroPeriodoAuto(p);
    ini->GravarArquivoIni();
}

// ------------------------------------------------------------------ order

void TF_CadastroPadrao::OrdenarLista(const QString& Campo, bool Descendente) {
    TClientDataSet* ds = CDS_Dados();
    // Needed for both directions: the descending order is built by walking this ascending one
    // backwards.
    ds->SetIndexFieldNames(Campo);
    if (!Descendente)
        return;
    // The dataset sorts ascending only: the descending order is the ascending one reversed,
    // kept as the rows' own order.
    TClientDataSet invertido;
    // Same fields in the same sequence, because the values below are copied by position.
    for (int i = 0; i < ds->FieldDefs().Count(); ++i)
        invertido.FieldDefs().Add(ds->FieldDefs()[i]);
    invertido.CreateDataSet();
    // From the last row to the first: A, B, C is stored as C, B, A.
    for (ds->Last(); !ds->Bof(); ds->Prior()) {
        invertido.Append();
        for (int i = 0; i < ds->FieldCount(); ++i)
            invertido.Fields(i)->SetValue(ds->Fields(i)->Value());
        invertido.Post();
        // Row 1 has just been copied, so the walk stops here without depending on a further
        // Prior() to set Bof.
        if (ds->RecNo() == 1)
            break;
    }
    // The index must go before the reversed rows are taken over, or they would be sorted ascending
    // again.
    ds->SetIndexFieldNames(QString());
    ds->AssumirDados(invertido);
    // The dataset has just taken over another one's data, so the display formats are applied
    // afresh.
    for (int i = 0; i < ds->FieldCount(); ++i)
        FormatarCamposLista(ds->Fields(i));
    ds->First();
}

void TF_CadastroPadrao::DBG_DadosTitleClick(int Coluna) {
    TField* campo = ModeloLista()->CampoDaColuna(Coluna);
    if (campo == nullptr)
        return;
    // Name and label are copied before sorting, because the descending order replaces the
    // dataset's contents; campo is not used after this point.
    const QString nome = campo->FieldName();
    const QString rotulo = campo->DisplayLabel();
    // The prefix makes clicks on one column alternate: "ICNOME" leads to descending and "IDNOME",
    // and any other value leads to ascending and "ICNOME".
    if (FIndiceLista.compare(QStringLiteral("IC") + nome, Qt::CaseInsensitive) != 0) {
        OrdenarLista(nome, false);
        FIndiceLista = QStringLiteral("IC") + nome;
    } else {
        OrdenarLista(nome, true);
        FIndiceLista = QStringLiteral("ID") + nome;
    }
    // A column other than the current search column also becomes the search column. Its text is
    // cleared before the search runs, so all rows come back ordered by that column instead of
    // filtered by the old text.
    if (nome.compare(FNomeCampoPesquisaSimples, Qt::CaseInsensitive) != 0) {
        FNomeCampoPesquisaSimples = nome;
        L_CampoPesquisaSimples()->setText(rotulo + QStringLiteral(": "));
        E_CampoPesquisaSimples()->clear();
        ExecutarPesquisaSimples();
    }
}

// ------------------------------------------------------------------ position

void TF_CadastroPadrao::GuardarPosicaoGrid() {
    TClientDataSet* ds = CDS_Dados();
    // Starts from zeros so that no neighbour of an earlier position survives; a row number of 0
    // means there is no such row. The operation is recorded even when the list is empty.
    FRecPonteiroGrid = TRecCursorGrid();
    FRecPonteiroGrid.OperacaoAnterior = FTipoOperacao;
    if (!ds->Active() || ds->IsEmpty())
        return;
    // Keeps the grid from following the cursor while it visits the neighbours; both the normal and
    // the exception path must enable it again.
    ds->DisableControls();
    try {
        FRecPonteiroGrid.RecNoAtual = ds->RecNo();
        FRecPonteiroGrid.PonteiroAtual = ds->GetBookmark();
        // On row 3 of 5 the saved numbers are 2, 3 and 4. On row 1 the previous one stays 0, and
        // on the last row the next one does. The cursor returns to the current row after each
        // visit.
        if (ds->RecNo() > 1) {
            ds->Prior();
            FRecPonteiroGrid.RecNoAnterior = ds->RecNo();
            FRecPonteiroGrid.PonteiroAnterior = ds->GetBookmark();
            ds->GotoBookmark(FRecPonteiroGrid.PonteiroAtual);
        }
        if (ds->RecNo() < ds->RecordCount()) {
            ds->Next();
            FRecPonteiroGrid.RecNoPosterior = ds->RecNo();
            FRecPonteiroGrid.PonteiroPosterior = ds->GetBookmark();
            ds->GotoBookmark(FRecPonteiroGrid.PonteiroAtual);
        }
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void TF_CadastroPadrao::RestaurarPosicaoGrid() {
    TClientDataSet* ds = CDS_Dados();
    if (!ds->Active() || ds->IsEmpty())
        return;
    TBookmark ponteiro = 0;
    int recNo = 0;
    // After an insertion or a change the same row is wanted; after a deletion that row is gone, so
    // the one before it is used. Other operations leave the cursor alone.
    switch (FRecPonteiroGrid.OperacaoAnterior) {
        case toInclusao:
        case toAlteracao:
            ponteiro = FRecPonteiroGrid.PonteiroAtual;
            recNo = FRecPonteiroGrid.RecNoAtual;
            break;
        case toExclusao:
            ponteiro = FRecPonteiroGrid.PonteiroAnterior;
            recNo = FRecPonteiroGrid.RecNoAnterior;
            break;
        default:
            return;
    }
    // Reached with 0 when the first row was deleted, for instance; the cursor then stays where the
    // reload put it.
    if (recNo <= 0)
        return;
    ds->DisableControls();
    // The bookmark is tried first and the row number is the fallback, capped at the row count:
    // saved row 10 in a list that now has 8 goes to row 8.
    try {
        // The list was read again: a bookmark of the earlier rows stands for its position.
        if (ponteiro != 0 && ds->BookmarkValid(ponteiro))
            ds->GotoBookmark(ponteiro);
        else
            ds->SetRecNo(qMin(recNo, ds->RecordCount()));
    } catch (...) {
        // The position is a convenience: a failure leaves the cursor where it is.
    }
    // Runs after a failure too, since the handler above does not rethrow.
    ds->EnableControls();
}

// ------------------------------------------------------------------ export

void TF_CadastroPadrao::BB_DiretorioClick() {
    const QString pasta = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione o caminho para o Arquivo SPED (diretório):"),
        QDir::currentPath());
    // A cancelled dialog returns an empty string and keeps the directory already entered.
    if (pasta.isEmpty())
        return;
    QString texto = QDir::toNativeSeparators(pasta);
    // The trailing separator is required because BB_ExportarCSVClick joins directory and file name
    // with nothing between them. A drive root already ends in one.
    if (!texto.endsWith(QDir::separator()))
        texto += QDir::separator();
    E_DiretorioDoArquivo()->setText(texto);
}

void TF_CadastroPadrao::BB_ExportarCSVClick() {
    const QString pasta = E_DiretorioDoArquivo()->text().trimmed();
    const QString arquivo = E_ArquivoCSV()->text().trimmed();
    if (pasta.isEmpty() || arquivo.isEmpty()) {
        TMensagemPadrao::mensagem(QStringLiteral("Diretório/Caminho inválido"),
                                  QStringLiteral("Selecione o diretório onde o arquivo vai ser "
                                                 "gerado."),
                                  tmpInformacao);
        return;
    }
    DCC_CSV()->SetDataSet(CDS_Dados());
    // Plain joining: "C:\dados\" and "lista.csv" give "C:\dados\lista.csv". A directory typed by
    // hand has to end in its separator as well.
    DCC_CSV()->SetPathDestino(E_DiretorioDoArquivo()->text() + E_ArquivoCSV()->text());
    // An exception thrown here skips the closing message.
    DCC_CSV()->Exportar();
    TMensagemPadrao::mensagem(QStringLiteral("Exportação de dados finalizada."), QString(),
                              tmpInformacao);
}
