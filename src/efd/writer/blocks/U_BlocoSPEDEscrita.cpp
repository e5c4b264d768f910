/*
 * Takes the rows of a query to the lines of the output and keeps two counts, lines per block and
 * lines per record. A statement passes through ConsultaExata, its rows enter a layout whole or in
 * batches, and GravarLinha writes and counts what the layout exports. An opening left with
 * AbrirBloco is released by the first body line or by the closing record. Record totals go
 * straight to Lista9900 through IncluirRegistro9900, or are summed by SomarRegistro9900 until
 * DescarregarRegistros9900 delivers them.
 */
#include "U_BlocoSPEDEscrita.h"

#include <QRegularExpression>
#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPED9000.h"
#include "U_LayOutSPEDBlocoA.h"
#include "U_LeitorLotesSPED.h"
#include "U_LeituraPeriodoSPED.h"
#include "U_SaidaSPED.h"
#include "U_VorstalException.h"

TBlocoSPEDEscrita::TBlocoSPEDEscrita(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPED(ConexaoServidor, parent) {}

TBlocoSPEDEscrita::~TBlocoSPEDEscrita() = default;

// Reads the leading digits: "017" gives 17, "3.1" gives 3, and text that is blank or starts with
// another character gives 0.
int TBlocoSPEDEscrita::NumeroVersao(const QString& Versao) {
    const QString v = Versao.trimmed();
    int n = 0;
    for (const QChar c : v) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = n * 10 + (c.unicode() - u'0');
        // Stops long before n could overflow an int: the result is 1000009 at most.
        if (n > 100000)
            break;
    }
    return n;
}

// The first body line is what proves movement, so a held opening goes out just before it.
// AbrirBloco has already counted the opening; only this line is added here.
void TBlocoSPEDEscrita::GravarLinha(const QString& Linha) {
    if (Saida == nullptr)
        throw EVorstalError(QStringLiteral("[TBlocoSPED] Nenhum arquivo aberto para gravação."));
    if (FAberturaPendente)
        LiberarAbertura(true);
    Saida->GravarLinhaSPED(Linha);
    ++NumLinhasProcessadas;
}

// Holds the opening record, whose movement indicator is known only once a body line is written or
// the block closes without one. It is counted now, as LiberarAbertura does not count.
void TBlocoSPEDEscrita::AbrirBloco(const QString& LinhaAbertura) {
    FAbertura = LinhaAbertura;
    FAberturaPendente = true;
    FComMovimento = false;
    ++NumLinhasProcessadas;
}

// An opening still held here means that no body line came, so it goes out as without movement. The
// closing record is not counted here: its own total must include it, so the callers raise the
// counter before building the line.
void TBlocoSPEDEscrita::GravarEncerramento(const QString& Linha) {
    if (FAberturaPendente)
        LiberarAbertura(false);
    if (Saida == nullptr)
        throw EVorstalError(QStringLiteral("[TBlocoSPED] Nenhum arquivo aberto para gravação."));
    Saida->GravarLinhaSPED(Linha);
}

void TBlocoSPEDEscrita::AnotarCstAusente(const QString& Imposto, const QString& NumDocumento,
                                         const QString& Participante) {
    if (Saida == nullptr)
        return;
    QString documento = QStringLiteral("documento %1").arg(NumDocumento.trimmed());
    if (!Participante.trimmed().isEmpty())
        documento += QStringLiteral(" do participante %1").arg(Participante.trimmed());
    Saida->AnotarDadoAusente(QStringLiteral("CST do %1 de itens do %2").arg(Imposto, documento));
}

TTipoBD TBlocoSPEDEscrita::TipoBD() const {
    return FConexaoServidor->TipoBD();
}

void TBlocoSPEDEscrita::GravarRegistroEncerramento(TLayoutBase& Layout, QChar Bloco) {
    TClientDataSet* ds = Layout.DataSetLayOut();
    ++NumLinhasProcessadas;  // the closing record counts itself
    ds->Append();
    ds->FieldByName(QStringLiteral("QTD_LIN_") + Bloco)->SetAsInteger(NumLinhasProcessadas);
    ds->Post();
    GravarEncerramento(Layout.Exportarlinha(ds));
}

void TBlocoSPEDEscrita::GravarProcessosReferenciados(const QString& Registro,
                                                     const QString& VersaoLayout) {
    if (TipoProcessamentoSPED != tpsPisCofins)
        return;
    // The query names no document: every parent of the period gets the same lines, read once.
    const QString sql = ConsultaRegistro(SQLRegistroProcRef(CodContribuinte, CodEstabelecimento,
                                                            Registro, tpsPisCofins, DataInicial,
                                                            DataFinal, Versao, TipoBD()));
    // The stored lines depend on the record, the layout version and the statement, so all three
    // form the key; a statement that differs is read anew.
    const QString chave = Registro + QLatin1Char('\n') + VersaoLayout + QLatin1Char('\n') + sql;
    auto linhas = FProcessosReferenciados.constFind(chave);
    if (linhas == FProcessosReferenciados.constEnd()) {
        auto lout = TLayoutBase::Criar<TLayOutSPEDRegProcRef>(tpsPisCofins, VersaoLayout);
        QStringList lidas;
        // A record without a statement has no rows.
        if (!sql.trimmed().isEmpty() && Carregar(sql, *lout, true)) {
            TClientDataSet* ds = lout->DataSetLayOut();
            for (ds->First(); !ds->Eof(); ds->Next())
                lidas << lout->Exportarlinha(ds);
        }
        // An empty list is stored too, so that the next parent does not repeat a query that gave
        // nothing.
        linhas = FProcessosReferenciados.insert(chave, lidas);
    }
    if (linhas->isEmpty())
        return;
    for (const QString& linha : *linhas)
        GravarLinha(linha);
    SomarRegistro9900(Registro, linhas->size());
}

void TBlocoSPEDEscrita::LiberarAbertura(bool ComMovimento) {
    FAberturaPendente = false;
    FComMovimento = ComMovimento;
    // "|x001|IND_MOV|": the indicator is the second value.
    QStringList valores = FAbertura.split(QLatin1Char('|'));
    // The line starts with "|", so the split begins with an empty piece: "|D001|1|" gives "",
    // "D001", "1" and "", and the indicator has index 2. It becomes "0" with movement and "1"
    // without.
    if (valores.size() >= 3)
        valores[2] = ComMovimento ? QStringLiteral("0") : QStringLiteral("1");
    Saida->GravarLinhaSPED(valores.join(QLatin1Char('|')));
}

QString TBlocoSPEDEscrita::LinhaPadrao(TLayoutBase& Layout) {
    TClientDataSet* ds = Layout.DataSetLayOut();
    ds->Append();
    ds->Post();
    return Layout.Exportarlinha(ds);
}

QString TBlocoSPEDEscrita::ConsultaRegistro(const QString& Sql) const {
    return GerarSPEDSemMovimento ? SQLRegistroSemMovimento() : Sql;
}

// Sempre skips the swap made by ConsultaRegistro; GravarProcessosReferenciados sets it because its
// statement has already been through that method. On an empty result the layout keeps what it had.
bool TBlocoSPEDEscrita::Carregar(const QString& Sql, TLayoutBase& Layout, bool Sempre) {
    TClientDataSet dados;
    AbrirRegistro(Sempre ? Sql : ConsultaRegistro(Sql), Layout, dados);
    if (dados.IsEmpty())
        return false;
    Layout.AssumirDataSet(dados);
    return true;
}

qint64 TBlocoSPEDEscrita::GravarLinhas(TLayoutBase& Layout) {
    TClientDataSet* ds = Layout.DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(Layout.Exportarlinha(ds));
        ++linhas;
    }
    return linhas;
}

void TBlocoSPEDEscrita::LerFilhos(TLeituraPeriodoSPED& Leitura, const QString& Sql) {
    TClientDataSet dados;
    AbrirRegistro(Sql, Leitura.Layout(), dados);
    Leitura.Carregar(dados);
}

void TBlocoSPEDEscrita::LerFilhos(
    const std::vector<std::pair<TLeituraPeriodoSPED*, QString>>& Leituras) {
    if (Leituras.empty())
        return;
    QStringList sqls;
    // The three lists run in step by index. The data sets are held by pointer so that the
    // addresses in destinos stay valid while dados grows.
    std::vector<std::unique_ptr<TClientDataSet>> dados;
    std::vector<TClientDataSet*> destinos;
    for (const auto& [leitura, sql] : Leituras) {
        sqls << ConsultaExata(sql, leitura->Layout());
        dados.push_back(std::make_unique<TClientDataSet>());
        destinos.push_back(dados.back().get());
    }
    FConexaoServidor->AbrirSQLs(sqls, destinos);
    for (std::size_t i = 0; i < Leituras.size(); ++i)
        Leituras[i].first->Carregar(*dados[i]);
}

// Posicionar gives the number of rows under the key and leaves the data set on the first, so the
// loop counts instead of testing Eof, which would run on into the rows of other keys. Antes runs
// before the row is exported and Depois after its line is written, where its own children belong.
// Neither may leave the data set on another row.
qint64 TBlocoSPEDEscrita::GravarFilhos(TLeituraPeriodoSPED& Leitura, const QString& Chave,
                                       const std::function<void(TClientDataSet*)>& Antes,
                                       const std::function<void(TClientDataSet*)>& Depois) {
    if (Chave.isEmpty())
        return 0;
    const int quantidade = Leitura.Posicionar(Chave);
    TLayoutBase& layout = Leitura.Layout();
    TClientDataSet* ds = layout.DataSetLayOut();
    for (int k = 0; k < quantidade; ++k, ds->Next()) {
        if (Antes)
            Antes(ds);
        GravarLinha(layout.Exportarlinha(ds));
        if (Depois)
            Depois(ds);
    }
    return quantidade;
}

qint64 TBlocoSPEDEscrita::Percorrer(const QString& Sql, TLayoutBase& Layout,
                                    const std::function<void(TClientDataSet&)>& PorLinha,
                                    bool Sempre) {
    return PercorrerLotes(
        Sql, Layout,
        [&PorLinha](TClientDataSet& ds) {
            for (ds.First(); !ds.Eof(); ds.Next())
                PorLinha(ds);
        },
        Sempre);
}

// The layout is refilled for each batch, so a row is valid only inside PorLote. Rows are counted
// before that call, so changes made there do not alter the result: batches of 1000, 1000 and 500
// return 2500. The layout ends up empty.
qint64 TBlocoSPEDEscrita::PercorrerLotes(const QString& Sql, TLayoutBase& Layout,
                                         const std::function<void(TClientDataSet&)>& PorLote,
                                         bool Sempre, int TamanhoLote) {
    TLeitorLotesSPED leitor(
        FConexaoServidor, ConsultaExata(Sempre ? Sql : ConsultaRegistro(Sql), Layout), TamanhoLote);
    TClientDataSet* ds = Layout.DataSetLayOut();
    qint64 linhas = 0;
    TClientDataSet dados;
    while (leitor.Proximo(dados)) {
        ds->EmptyDataSet();
        Layout.AssumirDataSet(dados);
        dados.Close();
        linhas += ds->RecordCount();
        PorLote(*ds);
    }
    ds->EmptyDataSet();
    return linhas;
}

qint64 TBlocoSPEDEscrita::GravarRegistro(const QString& Sql, TLayoutBase& Layout, bool Sempre) {
    return Percorrer(
        Sql, Layout,
        [this, &Layout](TClientDataSet& ds) { GravarLinha(Layout.Exportarlinha(&ds)); }, Sempre);
}

TLayOutSPED9900& TBlocoSPEDEscrita::Contador9900() {
    if (!lout9900) {
        lout9900 = CriarLayout<TLayOutSPED9900>(tpsPisCofins);
        // The index makes the totals leave in record-code order, whatever order they were summed
        // in.
        lout9900->DataSetLayOut()->SetIndexFieldNames(QStringLiteral("REG_BLC"));
    }
    return *lout9900;
}

void TBlocoSPEDEscrita::IncluirRegistro9900(const QString& Registro, qint64 Quantidade) {
    if (Lista9900 == nullptr)
        throw EVorstalError(QStringLiteral("[TBlocoSPED] Lista de registros 9900 não informada."));
    // The layout is kept between calls and made again only when Versao changes; emptying it below
    // leaves a single row to export.
    if (!FLinha9900 || FLinha9900->VersaoLayout() != Versao)
        FLinha9900 = CriarLayout<TLayOutSPED9900>(tpsPisCofins);
    TClientDataSet* ds = FLinha9900->DataSetLayOut();
    ds->EmptyDataSet();
    ds->Append();
    ds->FieldByName(QStringLiteral("REG_BLC"))->SetAsString(Registro);
    ds->FieldByName(QStringLiteral("QTD_REG_BLC"))->SetAsInteger(Quantidade);
    ds->Post();
    Lista9900->append(FLinha9900->Exportarlinha(ds));
}

// Calls for the same record add up in one row, found regardless of case: 40 and then 2 leave 42.
// The first call creates the row.
void TBlocoSPEDEscrita::SomarRegistro9900(const QString& Registro, qint64 Quantidade) {
    TClientDataSet* ds = Contador9900().DataSetLayOut();
    if (ds->Locate(QStringLiteral("REG_BLC"), Registro, loCaseInsensitive)) {
        TField* qtd = ds->FieldByName(QStringLiteral("QTD_REG_BLC"));
        ds->Edit();
        qtd->SetAsInteger(qtd->AsInteger() + Quantidade);
    } else {
        ds->Append();
        ds->FieldByName(QStringLiteral("REG_BLC"))->SetAsString(Registro);
        ds->FieldByName(QStringLiteral("QTD_REG_BLC"))->SetAsInteger(Quantidade);
    }
    ds->Post();
}

// A block that summed nothing has no counter and returns before the list is checked. The rows stay
// in the counter, so a second call would append them again.
void TBlocoSPEDEscrita::DescarregarRegistros9900() {
    if (!lout9900)
        return;
    if (Lista9900 == nullptr)
        throw EVorstalError(QStringLiteral("[TBlocoSPED] Lista de registros 9900 não informada."));
    TClientDataSet* ds = lout9900->DataSetLayOut();
    for (ds->First(); !ds->Eof(); ds->Next())
        Lista9900->append(lout9900->Exportarlinha(ds));
}

void TBlocoSPEDEscrita::AbrirRegistro(const QString& Sql, const TLayoutBase& Layout,
                                      TClientDataSet& Dados) {
    FConexaoServidor->AbrirSQL(ConsultaExata(Sql, Layout), Dados);
}

// Rewrites the statement so that currency columns the server returns as floats arrive as exact
// decimals. The column list is worked out once per layout class, so statements opened with the
// same class must return the same columns. A text NUM_DOC and a float currency VL_DOC give "select
// q.NUM_DOC, q.VL_DOC::numeric(19,4) as VL_DOC from (...) q".
QString TBlocoSPEDEscrita::ConsultaExata(const QString& Sql, const TLayoutBase& Layout) {
    const QString classe = QString::fromLatin1(Layout.metaObject()->className());
    auto lista = FListasExatas.constFind(classe);
    if (lista == FListasExatas.constEnd()) {
        // The currency fields of the layout and the columns of the query.
        QHash<QString, bool> moeda;
        TClientDataSet* defs = Layout.DataSetDefinicoes();
        for (defs->First(); !defs->Eof(); defs->Next())
            moeda.insert(defs->FieldByName(QStringLiteral("NOME"))->AsString().toUpper(),
                         defs->FieldByName(QStringLiteral("TIPOCAMPO"))->AsString() ==
                             TLayoutBase::TipoCampoLayoutToString(tclCurrency));
        // A constant-false filter: the server plans no scan and no join for it, where a
        // "limit 0" would plan (and at a large cost estimate compile) the whole query.
        TClientDataSet forma;
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select * from (") + Sql + QStringLiteral(") q where false"), forma);
        static const QRegularExpression simples(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
        QStringList colunas;
        bool converte = false;
        bool legivel = true;
        for (int i = 0; i < forma.FieldCount() && legivel; ++i) {
            const TField* f = forma.Fields(i);
            const QString nome = f->FieldName();
            // Names go into the statement unquoted. One outside the simple pattern ends the loop
            // and leaves the whole statement as it was, since a partial list would drop columns.
            legivel = simples.match(nome).hasMatch();
            if (f->DataType() == ftFloat && moeda.value(nome)) {
                colunas << QStringLiteral("q.%1::numeric(19,4) as %1").arg(nome);
                converte = true;
            } else {
                colunas << QStringLiteral("q.") + nome;
            }
        }
        // An empty text marks a class already examined with nothing to convert: later calls return
        // the statement unchanged and do not query its columns again.
        lista = FListasExatas.insert(
            classe, converte && legivel ? colunas.join(QStringLiteral(", ")) : QString());
    }
    if (lista->isEmpty())
        return Sql;
    return QStringLiteral("select ") + *lista + QStringLiteral(" from (") + Sql +
           QStringLiteral(") q");
}
