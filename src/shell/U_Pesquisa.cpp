/*
 * Turns a user's stored filter into the SQL that a window opens, and keeps the in-memory lists
 * from which such a filter is made. The reference object comes first: its search query supplies
 * the list of filterable columns, and stored criteria and orderings are accepted only if
 * LocalizarCampo finds their column in that list. RetornarSQLPesquisa then reads both stored
 * tables, builds the condition and the order, and wraps them around the reference object's two
 * queries. The rest lists, validates and saves the filter record itself, with its criteria and
 * orderings as child lists.
 */
#include "U_Pesquisa.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ListaFilhos.h"
#include "U_PesquisaCriterio.h"
#include "U_PesquisaOrdem.h"
#include "U_PesquisaSQL.h"
#include "U_VorstalException.h"

namespace {

const QString kCampoNaoInformado = QStringLiteral("O Campo de deve ser informado!");

// Closing the data set and clearing its definitions first lets the same list be built again, which
// SetObjetoReferencia does on each call.
void CriarLista(TClientDataSet* ds, int tamanhoCodigo, int tamanhoDescricao) {
    ds->Close();
    ds->FieldDefs().Clear();
    ds->FieldDefs().Add(QStringLiteral("CODIGO"), ftString, tamanhoCodigo);
    ds->FieldDefs().Add(QStringLiteral("DESCRICAO"), ftString, tamanhoDescricao);
    ds->CreateDataSet();
    ds->SetLogChanges(false);
}

// The fields are filled by position, so CODIGO must stay first and DESCRICAO second in CriarLista.
void Linha(TClientDataSet* ds, const QString& codigo, const QString& descricao) {
    ds->Append();
    ds->Fields(0)->SetAsString(codigo);
    ds->Fields(1)->SetAsString(descricao);
    ds->Post();
}

// The type code of a field of the search query.
QString TipoDoCampo(const TField* f) {
    // Integer and decimal fields are recognised by these two tests before the switch, which is
    // left with dates, memos and blobs; whatever remains is treated as text.
    if (f->IsInteger())
        return TClasseNegocio::TipoAtributoToSring(taInteger);
    if (f->IsFloat())
        return TClasseNegocio::TipoAtributoToSring(taFloat);
    switch (f->DataType()) {
        case ftDate:
            return TClasseNegocio::TipoAtributoToSring(taDate);
        case ftDateTime:
            return TClasseNegocio::TipoAtributoToSring(taDateTime);
        case ftMemo:
            return TClasseNegocio::TipoAtributoToSring(taMemo);
        case ftBlob:
            return TClasseNegocio::TipoAtributoToSring(taImage);
        default:
            return TClasseNegocio::TipoAtributoToSring(taString);
    }
}

QString MascaraDoCampo(const TField* f) {
    if (f->IsFloat())
        return QStringLiteral("#,##0.0000");
    // Only a pure date gets the date mask; a date with time falls through to the empty mask, as
    // text and integers do.
    if (f->DataType() == ftDate)
        return QStringLiteral("DD/MM/YYYY");
    return QString();
}

bool Contem(const QStringList& lista, const QString& nome) {
    return lista.contains(nome, Qt::CaseInsensitive);
}

}  // namespace

// No reference object is set yet, so MontarListaCampos only creates the columns of its list and
// leaves it empty. Until SetObjetoReferencia or TrocarObjetoReferencia supplies an object,
// LocalizarCampo therefore finds nothing.
TPesquisa::TPesquisa(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent),
      FDataSetOperadorLogico(new TClientDataSet(this)),
      FDataSetOperadorRelacional(new TClientDataSet(this)),
      FDataSetOrdemConsulta(new TClientDataSet(this)),
      FDatasetCampo(new TClientDataSet(this)) {
    MontarListasFixas();
    MontarListaCampos();
}

TPesquisa::~TPesquisa() = default;

void TPesquisa::CriarObjetosFilhos() {
    FListaPesquisaCriterio = new TListaFilhos(FConexaoServidor, nullptr,
                                              &TPesquisaCriterio::staticMetaObject, this, this);
    FListaPesquisaOrdem =
        new TListaFilhos(FConexaoServidor, nullptr, &TPesquisaOrdem::staticMetaObject, this, this);
}

// The pointers are cleared after the delete because ProcessarFilhos tests them for null, and a
// second call here then deletes nothing.
void TPesquisa::DestruirObjetosFilhos() {
    delete FListaPesquisaCriterio;
    FListaPesquisaCriterio = nullptr;
    delete FListaPesquisaOrdem;
    FListaPesquisaOrdem = nullptr;
}

// ------------------------------------------------------------------ lists

void TPesquisa::MontarListasFixas() {
    // The sizes follow the texts of the conversion functions: "Conjunção (Ou) ", with its final
    // space, fills the 15 characters exactly, so a longer description needs a wider field.
    CriarLista(FDataSetOperadorLogico, 1, 15);
    for (TOperadorLogico o : {olAnd, olOr})
        Linha(FDataSetOperadorLogico, OperadorLogicoToString(o), OperadorLogicoToDescricao(o));
    CriarLista(FDataSetOperadorRelacional, 2, 25);
    // The loop counts through the enum's numbers, so the comparisons must stay consecutive, with
    // orIgual first and orDiferentedeNulo last. A value added outside that range would not be
    // offered.
    for (int i = orIgual; i <= orDiferentedeNulo; ++i) {
        const auto o = TOperadorRelacional(i);
        Linha(FDataSetOperadorRelacional, OperadorRelacionalToString(o),
              OperadorRelacionaltoDescricao(o));
    }
    CriarLista(FDataSetOrdemConsulta, 1, 15);
    for (TOrdemConsulta o : {ocAsc, ocDesc})
        Linha(FDataSetOrdemConsulta, OrdemConsultaToFlg(o), OrdemConsultatoDescricao(o));
    // Appending leaves the cursor on the last row, so each list is put back on its first one.
    for (TClientDataSet* ds :
         {FDataSetOperadorLogico, FDataSetOperadorRelacional, FDataSetOrdemConsulta})
        ds->First();
}

// Rebuilds the list of filterable columns from the reference object's search query. The empty
// structure is created before the object is tested, so without an object the list is still open,
// with no rows.
void TPesquisa::MontarListaCampos() {
    TClientDataSet* ds = FDatasetCampo;
    ds->Close();
    ds->FieldDefs().Clear();
    ds->FieldDefs().Add(QStringLiteral("NOM_CAMPO"), ftString, 45);
    ds->FieldDefs().Add(QStringLiteral("FLG_TIPO_CAMPO"), ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("TAM_CAMPO"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("DES_CAMPO"), ftString, 50);
    ds->FieldDefs().Add(QStringLiteral("MSK_CAMPO"), ftString, 30);
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    // The class is forgotten before the work starts and recorded only at the end. If the query or
    // the filling throws, it stays null and the next TrocarObjetoReferencia with an object
    // rebuilds the list instead of trusting a partial one.
    FClasseCampos = nullptr;
    TClasseNegocio* ref = FObjetoReferencia.data();
    if (ref == nullptr)
        return;
    // Only the columns: the search query opened without rows.
    TClientDataSet colunas;
    FConexaoServidor->AbrirSQL(QStringLiteral("select dict.* from ( ") + ref->SQLPesquisaPadrao() +
                                   QStringLiteral(") dict where 0=1"),
                               colunas);
    ds->DisableControls();
    try {
        for (int i = 0; i < colunas.FieldCount(); ++i) {
            const TField* f = colunas.Fields(i);
            const QString nome = f->FieldName();
            const QString descricao = ref->RetornarDescCampo(nome);
            // A column is left out when its caption is empty or merely repeats its name, and the
            // two taxpayer columns are left out whatever their caption. A stored criterion or
            // ordering on a column left out here makes RetornarSQLPesquisa raise its alert.
            if (descricao.isEmpty() || descricao.compare(nome, Qt::CaseInsensitive) == 0 ||
                nome.compare(QStringLiteral("COD_FCONTRIBUINTE"), Qt::CaseInsensitive) == 0 ||
                nome.compare(QStringLiteral("NOM_CONTRIBUINTE"), Qt::CaseInsensitive) == 0)
                continue;
            ds->Append();
            // The positions follow the definitions above: name, type, size, caption, mask. Names
            // are cut to 45 characters and captions to 50, the sizes of their fields.
            ds->Fields(0)->SetAsString(nome.left(45));
            ds->Fields(1)->SetAsString(TipoDoCampo(f));
            ds->Fields(2)->SetAsInteger(f->Size());
            ds->Fields(3)->SetAsString(descricao.left(50));
            ds->Fields(4)->SetAsString(MascaraDoCampo(f));
            ds->Post();
        }
        ds->First();
    } catch (...) {
        // The controls must come back on the error path too, or whatever is bound to the list
        // would stay disabled.
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    FClasseCampos = ref->metaObject();
}

void TPesquisa::SetObjetoReferencia(TClasseNegocio* Valor) {
    // The object is stored first because MontarListaCampos reads it from the member. If that build
    // throws, the new object stays set.
    FObjetoReferencia = Valor;
    MontarListasFixas();
    MontarListaCampos();
}

void TPesquisa::TrocarObjetoReferencia(TClasseNegocio* Valor) {
    // Comparing meta-objects tests for the exact class, so a derived class also causes a rebuild.
    // On the short path no query is sent to the server and the cursors of the lists do not move.
    if (Valor == nullptr || Valor->metaObject() != FClasseCampos) {
        SetObjetoReferencia(Valor);
        return;
    }
    FObjetoReferencia = Valor;
}

// Searches the list row by row, ignoring case and the spaces around the requested name. Campo is
// written only on a match, and its Nome is the spelling held in the list, which the callers put
// into the SQL instead of the stored text.
bool TPesquisa::LocalizarCampo(const QString& NomeCampo, TCampoPesquisa& Campo) {
    TClientDataSet* ds = FDatasetCampo;
    if (!ds->Active() || ds->IsEmpty() || NomeCampo.trimmed().isEmpty())
        return false;
    // The list may be on show in a window, so its position is remembered and restored after the
    // search, with the controls disabled meanwhile.
    const int posicao = ds->RecNo();
    bool achou = false;
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (ds->Fields(0)->AsString().compare(NomeCampo.trimmed(), Qt::CaseInsensitive) == 0) {
            Campo.Nome = ds->Fields(0)->AsString();
            Campo.Tipo = ds->Fields(1)->AsString();
            Campo.Descricao = ds->Fields(3)->AsString();
            achou = true;
            break;
        }
    }
    if (posicao > 0)
        ds->SetRecNo(posicao);
    ds->EnableControls();
    return achou;
}

QString TPesquisa::PegarTipoAtributoCriterio(const QString& NomeCampo) {
    TCampoPesquisa campo;
    return LocalizarCampo(NomeCampo, campo) ? campo.Tipo : TipoAtributoToSring(taString);
}

QString TPesquisa::SQLLookupCase(const QString& sqlAlias, const QString& sqlCampoChave,
                                 const QString& sqlCampoResultado,
                                 const QString& sqlDefaultResultado, const QString& dtsCampoChave,
                                 const QString& dtsCampoResultado, TClientDataSet* dtsDataset) {
    // A CASE needs at least one WHEN: an empty list counts as none.
    TClientDataSet* lista = dtsDataset != nullptr && dtsDataset->Active() && !dtsDataset->IsEmpty()
                                ? dtsDataset
                                : nullptr;
    return FConexaoServidor->SQLLookupCaseWhen(sqlAlias, sqlCampoChave, sqlCampoResultado,
                                               sqlDefaultResultado, dtsCampoChave,
                                               dtsCampoResultado, lista);
}

// ------------------------------------------------------------------ the filter's query

QString TPesquisa::MontarWhere(const QString& condicaoChave) {
    TClientDataSet criterios;
    FConexaoServidor->AbrirSQL(QStringLiteral("Select * from tab_pesquisa_criterio") +
                                   condicaoChave + QStringLiteral("ORDER BY num_criterio "),
                               criterios);
    // A filter without criteria gives no Where at all, so every row of the search query passes.
    if (criterios.IsEmpty())
        return QString();
    // The field objects are looked up once; as the cursor advances, each AsString in the loop
    // reads the current row.
    const TField* campo = criterios.FieldByName(QStringLiteral("NOM_CAMPO"));
    const TField* conjuncao = criterios.FieldByName(QStringLiteral("FLG_OPERADOR_LOGICO"));
    const TField* comparacao = criterios.FieldByName(QStringLiteral("FLG_OPERADOR_RELACIONAL"));
    const TField* valor1 = criterios.FieldByName(QStringLiteral("DES_CONTEUDO_BUSCA_1"));
    const TField* valor2 = criterios.FieldByName(QStringLiteral("DES_CONTEUDO_BUSCA_2"));
    QString where = QStringLiteral(" Where ");
    bool primeiro = true;
    for (criterios.First(); !criterios.Eof(); criterios.Next()) {
        TCampoPesquisa c;
        // The column becomes an identifier of the statement: only a listed one is taken.
        if (!LocalizarCampo(campo->AsString(), c))
            throw EVorstalAlert(kCampoNaoInformado);
        const QString condicao = PesquisaSQL::Condicao(
            *FConexaoServidor, c, StringToOperadorRelacional(comparacao->AsString()),
            valor1->AsString(), valor2->AsString());
        where += QLatin1Char(' ');
        // The first criterion's conjunction is ignored, since nothing stands before it. Criteria
        // A, then B with code "2", give "Where ( A) OR ( B)", apart from spacing. The parentheses
        // enclose single criteria only, so SQL precedence applies between them: A OR B AND C means
        // A OR (B AND C).
        if (primeiro)
            where += QStringLiteral("( ") + condicao + QStringLiteral(") ");
        else
            where += OperadorLogicoToSQL(StringToOperadorLogico(conjuncao->AsString())) +
                     QStringLiteral("( ") + condicao + QStringLiteral(")");
        primeiro = false;
    }
    return where;
}

// Appends to two parallel lists, where the same index holds a column and its direction. Rows come
// in num_ordem order, which sets the priority of the sort; with no rows both lists stay as they
// were.
void TPesquisa::LerOrdens(const QString& condicaoChave, QStringList& campos,
                          QStringList& direcoes) {
    TClientDataSet ordens;
    FConexaoServidor->AbrirSQL(QStringLiteral("Select * from tab_pesquisa_ordem") + condicaoChave +
                                   QStringLiteral("ORDER BY num_ordem "),
                               ordens);
    const TField* campo = ordens.FieldByName(QStringLiteral("NOM_CAMPO"));
    const TField* ordem = ordens.FieldByName(QStringLiteral("FLG_ORDEM"));
    for (ordens.First(); !ordens.Eof(); ordens.Next()) {
        TCampoPesquisa c;
        if (!LocalizarCampo(campo->AsString(), c))
            throw EVorstalAlert(kCampoNaoInformado);
        campos << c.Nome;
        direcoes << OrdemConsultatoSQL(FlgToOrdemConsulta(ordem->AsString()));
    }
}

// Works from the inside out: the stored criteria and orderings become clauses, the clauses select
// keys from the search query, and those keys select rows from the register list. Nothing is
// executed here but the reading of the two stored tables; the caller opens the returned text.
QString TPesquisa::RetornarSQLPesquisa(const QString& p_cnpj_licenca, qint64 p_cod_usuario,
                                       const QString& p_chv_pesquisa, qint64 p_num_pesquisa) {
    TClasseNegocio* ref = FObjetoReferencia.data();
    if (ref == nullptr)
        throw EVorstalError(QStringLiteral(
            "[ATENÇÃO] Programador: a pesquisa não tem o objeto de negócio da janela."));
    // The leading and trailing spaces matter: MontarWhere and LerOrdens join this text directly
    // between a table name and "ORDER BY".
    const QString chave =
        QStringLiteral(" where cnpj_licenca = ") + TConexaoServidor::Texto(p_cnpj_licenca) +
        QStringLiteral(" AND cod_usuario = ") + QString::number(p_cod_usuario) +
        QStringLiteral(" AND chv_pesquisa = ") + TConexaoServidor::Texto(p_chv_pesquisa) +
        QStringLiteral(" AND num_pesquisa = ") + QString::number(p_num_pesquisa) + QLatin1Char(' ');
    FSQLWhere = MontarWhere(chave);

    QStringList ordens, direcoes;
    LerOrdens(chave, ordens, direcoes);
    FSQLOrderBy.clear();
    QString ordemExterna;
    // The order is written twice, plain for the inner query and prefixed with ppdados for the
    // outer one, which decides the order of the final rows. Each ordering column must therefore
    // exist in SQLListaCadastro as well as in SQLPesquisaPadrao. NOM ascending then DAT descending
    // gives "NOM ASC , DAT DESC"; the last item gets no comma.
    for (int i = 0; i < ordens.size(); ++i) {
        const QString sep = i + 1 < ordens.size() ? QStringLiteral(" ,") : QString();
        FSQLOrderBy += QLatin1Char(' ') + ordens[i] + QStringLiteral("  ") + direcoes[i] + sep;
        ordemExterna +=
            QStringLiteral(" ppdados.") + ordens[i] + QStringLiteral("  ") + direcoes[i] + sep;
    }
    if (!ordens.isEmpty()) {
        FSQLOrderBy.prepend(QStringLiteral(" Order by "));
        ordemExterna.prepend(QStringLiteral(" Order by "));
    }

    // The key columns, then every ordering column not among them (DISTINCT asks for them).
    const QStringList chaves =
        ref->RetornaListaCamposPK().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList colunas = chaves;
    // The test ignores case, so a column is not selected twice for a difference in spelling: keys
    // COD_A;COD_B with orderings cod_b and NOM select COD_A,COD_B,NOM.
    for (const QString& o : ordens)
        if (!Contem(colunas, o))
            colunas << o;
    const QString interna = QStringLiteral("SELECT DISTINCT ") + colunas.join(QLatin1Char(',')) +
                            QStringLiteral(" FROM (") + ref->SQLPesquisaPadrao() +
                            QStringLiteral(") pppesquisa ") + FSQLWhere + QStringLiteral("  ") +
                            FSQLOrderBy;
    // The list's rows whose keys are among them: a semi-join, so the server hashes the few
    // keys that passed, not the whole list, and a key never lists its row twice.
    QStringList dados, filtradas;
    // Both lists are filled in one loop because IN compares the columns by position.
    for (const QString& k : chaves) {
        dados << QStringLiteral("ppdados.") + k;
        filtradas << QStringLiteral("ppchave.") + k;
    }
    // The extra level named ppchave reduces the inner query to its key columns. That query also
    // selects the ordering columns, and IN needs as many columns on its right as on its left. With
    // the key COD the result reads "where (ppdados.COD) in (select ppchave.COD from (...)
    // ppchave)".
    return QStringLiteral("Select ppdados.* from (") + ref->SQLListaCadastro() +
           QStringLiteral(") ppdados  where (") + dados.join(QStringLiteral(", ")) +
           QStringLiteral(") in (select ") + filtradas.join(QStringLiteral(", ")) +
           QStringLiteral(" from (") + interna + QStringLiteral(") ppchave) ") + ordemExterna;
}

// ------------------------------------------------------------------ the filters' lists

QString TPesquisa::SelectListaPesquisa(bool ComCombo) {
    QString sql = QStringLiteral("select ");
    if (ComCombo)
        sql += QStringLiteral(
            "concat(psq.cnpj_licenca, '.', psq.cod_usuario, '.', psq.chv_pesquisa, '.', "
            "psq.num_pesquisa) as CHAVE_COMBO, psq.des_pesquisa as DESC_COMBO, ");
    // The tenant's name: that of the taxpayer of the tenant's CNPJ, when there is one.
    return sql +
           QStringLiteral(
               "psq.cnpj_licenca, psq.cod_usuario, psq.chv_pesquisa, psq.num_pesquisa, "
               "psq.des_pesquisa, usu.nom_usuario, lic.nom_contribuinte as nom_licenca "
               "from tab_pesquisa psq "
               "inner join tab_usuario usu on (usu.cnpj_licenca = psq.cnpj_licenca "
               "and usu.cod_usuario = psq.cod_usuario) "
               "left join tab_fcontribuinte lic on (lic.cod_fcontribuinte = psq.cnpj_licenca) "
               "where psq.cnpj_licenca = ") +
           TConexaoServidor::Texto(Fcnpj_licenca) + QStringLiteral(" and psq.cod_usuario = ") +
           QString::number(Fcod_usuario) + QStringLiteral(" and psq.chv_pesquisa = ") +
           TConexaoServidor::Texto(chv_pesquisa) + QStringLiteral(" order by psq.num_pesquisa");
}

QString TPesquisa::SQLComboPesquisaPadrao() {
    return SelectListaPesquisa(true);
}

QString TPesquisa::SQLListaCadastro() {
    return SelectListaPesquisa(false);
}

// ------------------------------------------------------------------ persistence

QString TPesquisa::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("CNPJ_LICENCA"))
        return QStringLiteral("licença");
    if (n == QLatin1String("COD_USUARIO"))
        return QStringLiteral("Usuário");
    if (n == QLatin1String("CHV_PESQUISA"))
        return QStringLiteral("Chamador");
    if (n == QLatin1String("NUM_PESQUISA"))
        return QStringLiteral("Pesquisa");
    if (n == QLatin1String("DES_PESQUISA"))
        return QStringLiteral("Descrição");
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

void TPesquisa::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // In this class the table name is a constant, so this check can fail only for a derived class
    // that returns an empty name.
    if (PegarNomeTabelaSQL().isEmpty())
        throw EVorstalAlert(QStringLiteral("[ATENÇÃO] Programador >> Erro."),
                            QStringLiteral("[TPesquisaPadrao] O método TPesquisaPadrao. "
                                           "PegarNomeTabelaSQL() retornou NULO."));
    // A description made only of spaces is refused too; the trimming serves the test and does not
    // change the stored value.
    if (des_pesquisa.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O Campo de Descrição da Pesquisa é de preenchimento Obrigatório."));
}

void TPesquisa::ProcessarFilhos() {
    for (TListaFilhos* lista : {FListaPesquisaCriterio, FListaPesquisaOrdem}) {
        if (lista == nullptr)
            continue;
        // Criteria are handled before orderings, and both lists follow the operation under way on
        // the filter itself. Any other operation leaves them untouched.
        if (FTipoOperacao == toExclusao)
            lista->ExcluirFilhos();
        else if (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao)
            lista->GravarFilhos();
    }
}

// Builds the insert from the current row of DataSet, not from this object's properties, and does
// not move the cursor. Without an open data set the result is an empty string.
QString TPesquisa::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (DataSet == nullptr || !DataSet->Active())
        return QString();
    // A column absent from DataSet is tolerated: it is written as an empty text here and as 0 by
    // the numeric counterpart below, which also turns a null into 0.
    auto texto = [DataSet](const char* nome) {
        const TField* f = DataSet->FindField(QString::fromLatin1(nome));
        return f != nullptr ? f->AsString() : QString();
    };
    auto numero = [DataSet](const char* nome) {
        const TField* f = DataSet->FindField(QString::fromLatin1(nome));
        return QString::number(f != nullptr && !f->IsNull() ? f->AsInteger() : 0);
    };
    return QStringLiteral(
               "INSERT INTO tab_pesquisa (cnpj_licenca, cod_usuario, chv_Pesquisa, num_Pesquisa, "
               "des_Pesquisa ) VALUES  (") +
           TConexaoServidor::Texto(texto("CNPJ_LICENCA")) + QStringLiteral(", ") +
           numero("COD_USUARIO") + QStringLiteral(", ") +
           TConexaoServidor::Texto(texto("CHV_PESQUISA")) + QStringLiteral(", ") +
           numero("NUM_PESQUISA") + QStringLiteral(", ") +
           TConexaoServidor::Texto(texto("DES_PESQUISA")) + QStringLiteral(" )");
}
