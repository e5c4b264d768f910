/*
 * Writes a SINTEGRA text file record by record, from SQL queries through record layouts to the
 * output callback. TBlocoSintegraPrincipal hands its parameters to a TBlocoSintegraUnico, runs it
 * and takes back the line count. In the writer, GravarRegistro handles a plain record type from
 * query to lines, while records 10 and 60 have methods of their own around it. Two tallies grow
 * along the way: NumLinhasProcessadas, and the per-record totals held in the one row of FLayout90.
 * That row must be loaded before the first record and written after the last, because it reports
 * what came before it.
 */
#include "U_BlocoSintegraUnico.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

void Preparar(TLayOutSintegra& Layout) {
    Layout.SetTipoSeparadorCampos(QString());
    Layout.SetTipoInicializadorLinha(QString());
    // Only the carriage return is set here; Arquivo adds the line feed, so each line ends in CR
    // LF. Adding a line feed here as well would double it.
    Layout.SetTipoFinalizadorLinha(QStringLiteral("\r"));
}

// T must derive from TLayOutSintegra, as Preparar takes that base. The layouts of this file are
// created here, so they share the same line format.
template <class T>
std::unique_ptr<T> NovoLayout(TTipoProcessamentoSintegra Tipo) {
    auto l = TLayoutBase::Criar<T>(Tipo);
    Preparar(*l);
    return l;
}

}  // namespace

// ---- TBlocoSintegraPrincipal ----

TBlocoSintegraPrincipal::TBlocoSintegraPrincipal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSintegra(ConexaoServidor, parent) {}

// An error thrown by the writer passes straight through, leaving the percentage at 10 and the line
// count not copied back.
void TBlocoSintegraPrincipal::Processar() {
    TBlocoSintegra::Processar();
    AtualizarPontoProcessamento(QStringLiteral("Bloco Sintegra"));
    AtualizarPercentualProcessamento(10);
    TBlocoSintegraUnico unico(FConexaoServidor);
    CopiarParametros(unico);
    unico.Processar();
    // The inner object counts its own lines, so the caller of this object sees the count only
    // after this copy.
    NumLinhasProcessadas = unico.NumLinhasProcessadas;
    AtualizarPercentualProcessamento(100);
}

// ---- TBlocoSintegraUnico ----

TBlocoSintegraUnico::TBlocoSintegraUnico(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSintegra(ConexaoServidor, parent) {}

// Defined here because the header only forward-declares TClientDataSet, and unique_ptr needs the
// complete type to delete it.
TBlocoSintegraUnico::~TBlocoSintegraUnico() = default;

// Does not count the line: each caller increments NumLinhasProcessadas itself once the write has
// returned.
void TBlocoSintegraUnico::GravarLinha(const QString& Linha) {
    if (!Arquivo)
        throw EVorstalError(QStringLiteral("[TBlocoSintegra] Arquivo de saída não informado."));
    Arquivo(Linha);
}

// Adds to the present value instead of replacing it, so several calls can feed one total: 2
// reductions, then 5 and 40 detail rows, give 47. Does nothing when no total is named, as for
// records 10 and 11, or when there is no record 90 to fill.
void TBlocoSintegraUnico::SomarTotal(const char* Total, int Linhas) {
    if (Total == nullptr || !FLayout90)
        return;
    TClientDataSet* ds = FLayout90->DataSetLayOut();
    TField* f = ds->FieldByName(QString::fromLatin1(Total));
    ds->Edit();
    f->SetAsInteger(f->AsInteger() + Linhas);
    ds->Post();
}

// The rows are formatted as the query returns them: the layout takes each field from the
// column of the same name.
void TBlocoSintegraUnico::GravarLinhas(TLayOutSintegra& Layout, TClientDataSet& Dados,
                                       const char* Numerar, const char* Chave) {
    // Numerar and Chave go together: once a row is numbered, chave is read without a null test.
    TField* numero = Numerar ? Dados.FieldByName(QString::fromLatin1(Numerar)) : nullptr;
    TField* chave = Chave ? Dados.FieldByName(QString::fromLatin1(Chave)) : nullptr;
    // The ACESSORIO column is optional; without it, numbering applies to every row.
    const TField* acessorio = Dados.FindField(QStringLiteral("ACESSORIO"));
    QString anterior;
    qint64 item = 0;
    bool primeiro = true;
    for (Dados.First(); !Dados.Eof(); Dados.Next()) {
        // The accessory items (991 freight, 992 insurance, 999 other expenses) keep their codes.
        if (numero != nullptr && (acessorio == nullptr || acessorio->AsInteger() == 0)) {
            const QString atual = chave->AsString();
            // Only neighbouring rows are compared, so the query must return the rows of one key
            // together. Keys 10, 10, 11 give items 1, 2, 1. An accessory row in between leaves
            // both the counter and the remembered key as they were.
            item = primeiro || atual != anterior ? 1 : item + 1;
            anterior = atual;
            primeiro = false;
            // The number is stored in the row itself, because the layout reads it from there by
            // column name.
            Dados.Edit();
            numero->SetAsInteger(item);
            Dados.Post();
        }
        GravarLinha(Layout.Exportarlinha(&Dados));
        ++NumLinhasProcessadas;
    }
}

// The template body lives in this source file, so it can be instantiated only from here. The total
// is raised before the lines are written, and an empty result creates no layout and returns 0,
// which GravarRegistro10 relies on.
template <class T>
int TBlocoSintegraUnico::GravarRegistro(const QString& SQL, const char* Total, const char* Numerar,
                                        const char* Chave) {
    TClientDataSet dados;
    FConexaoServidor->AbrirSQL(SQL, dados);
    const int linhas = dados.RecordCount();
    SomarTotal(Total, linhas);
    if (linhas == 0)
        return 0;
    auto layout = NovoLayout<T>(TipoEstrutura);
    GravarLinhas(*layout, dados, Numerar, Chave);
    return linhas;
}

void TBlocoSintegraUnico::GravarRegistro10() {
    const int linhas = GravarRegistro<TLayOutSintegraS010>(SQLRegistroS010(
        CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, FConexaoServidor->TipoBD(),
        tpsAteConvVersaoAtual, tnoTodasOperacoes, TipoFinalidade));
    if (linhas > 0)
        return;
    // Without its master record the file is worthless: say why.
    TClientDataSet ds;
    // Runs only after record 10 came back empty, to tell the two reported causes apart: no row
    // means the establishment is missing, and otherwise the municipality in the first column is
    // named.
    FConexaoServidor->AbrirSQL(SQLEstabelecimentoMunicipio(CodContribuinte, CodEstabelecimento),
                               ds);
    if (ds.IsEmpty())
        throw EVorstalError(
            QStringLiteral("Registro 10 não gerado: o estabelecimento %1 não está cadastrado "
                           "para o contribuinte %2.")
                .arg(CodEstabelecimento, CodContribuinte));
    throw EVorstalError(QStringLiteral("Registro 10 não gerado: o município %1 do "
                                       "estabelecimento %2 não está cadastrado.")
                            .arg(ds.Fields(0)->AsString(), CodEstabelecimento));
}

void TBlocoSintegraUnico::GravarRegistro60A(const QDate& Dia, const QString& Serie,
                                            TClientDataSet& Reducao) {
    TClientDataSet dados;
    FConexaoServidor->AbrirSQL(
        SQLRegistroS060A(CodContribuinte, CodEstabelecimento, Serie, Dia,
                         Reducao.FieldByName(QStringLiteral("VLR_CANCELADO"))->AsFloat(),
                         FConexaoServidor->TipoBD()),
        dados);
    Currency cancelado = Reducao.FieldByName(QStringLiteral("VLR_CANCELADO"))->AsCurrency();
    // The field is fetched once and follows the cursor, so it serves the search loop and also the
    // row appended below.
    TField* tributacao = dados.FieldByName(QStringLiteral("TRIBUTACAO"));
    bool achou = false;
    for (dados.First(); !dados.Eof(); dados.Next())
        if (tributacao->AsString().compare(QLatin1String("CANC"), Qt::CaseInsensitive) == 0) {
            cancelado = dados.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
            achou = true;
            break;
        }
    // Example: VLR_CANCELADO is 15.00 and the query returns two rows, neither marked CANC; a third
    // row with CANC and 15.00 is added. If a CANC row exists, nothing is added, so the
    // cancellation is not reported twice.
    if (!achou && cancelado > Currency()) {
        // The cancelled total of the reduction without cancelled coupon rows: one more row,
        // dated and identified as the day's first row, or as the reduction itself.
        QDate data = Dia;
        QVariant ecf = Reducao.FieldByName(QStringLiteral("NUM_ECF"))->Value();
        QString serie = Serie;
        if (!dados.IsEmpty()) {
            // These values are copied out before Append, which moves the cursor to a new blank
            // row.
            dados.First();
            data = dados.FieldByName(QStringLiteral("DTA_MOVTO_ECF"))->AsDate();
            ecf = dados.FieldByName(QStringLiteral("NUM_ECF"))->Value();
            serie = dados.FieldByName(QStringLiteral("NUM_SERIE_FABRICACAO"))->AsString();
        }
        dados.Append();
        dados.FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("60"));
        dados.FieldByName(QStringLiteral("SUB_TIPO"))->SetAsString(QStringLiteral("A"));
        dados.FieldByName(QStringLiteral("DTA_MOVTO_ECF"))->SetAsDate(data);
        dados.FieldByName(QStringLiteral("NUM_ECF"))->SetValue(ecf);
        dados.FieldByName(QStringLiteral("NUM_SERIE_FABRICACAO"))->SetAsString(serie);
        tributacao->SetAsString(QStringLiteral("CANC"));
        dados.FieldByName(QStringLiteral("VALOR"))->SetAsCurrency(cancelado);
        dados.Post();
    }
    // Counted after the append, so the added row enters the record 90 total too.
    const int linhas = dados.RecordCount();
    SomarTotal("REG_TOTAL_S060", linhas);
    if (linhas == 0)
        return;
    auto layout = NovoLayout<TLayOutSintegraS060A>(TipoEstrutura);
    GravarLinhas(*layout, dados);
}

void TBlocoSintegraUnico::GravarRegistro60(const QDate& Dia) {
    TClientDataSet reducoes;
    FConexaoServidor->AbrirSQL(
        SQLRegistroS060M(CodContribuinte, CodEstabelecimento, Dia, FConexaoServidor->TipoBD()),
        reducoes);
    // Adds all reductions of the day at once; their detail rows are added to the same total inside
    // the loop.
    SomarTotal("REG_TOTAL_S060", reducoes.RecordCount());
    if (reducoes.IsEmpty())
        return;
    auto layout = NovoLayout<TLayOutSintegraS060M>(TipoEstrutura);
    TField* serie = reducoes.FieldByName(QStringLiteral("NUM_SERIE_FABRICACAO"));
    for (reducoes.First(); !reducoes.Eof(); reducoes.Next()) {
        // The reduction's own line goes first, followed by its 60A and 60I lines, before the next
        // reduction starts. The cursor must stay on this row meanwhile, since GravarRegistro60A
        // reads the cancelled value from it.
        GravarLinha(layout->Exportarlinha(&reducoes));
        const QString s = serie->AsString();
        GravarRegistro60A(Dia, s, reducoes);
        GravarRegistro<TLayOutSintegraS060I>(SQLRegistroS060I(CodContribuinte, CodEstabelecimento,
                                                              s, Dia, FConexaoServidor->TipoBD()),
                                             "REG_TOTAL_S060", "ITEM", "NUM_CUPOM");
        // Counts the reduction line alone; GravarLinhas has already counted the detail lines.
        ++NumLinhasProcessadas;
    }
}

void TBlocoSintegraUnico::Processar() {
    TBlocoSintegra::Processar();
    const TTipoBD bd = FConexaoServidor->TipoBD();

    // Record 90 is prepared first; its totals grow as the records are written.
    FDados90 = std::make_unique<TClientDataSet>();
    FConexaoServidor->AbrirSQL(SQLRegistroS090(CodContribuinte, CodEstabelecimento), *FDados90);
    if (!FDados90->IsEmpty()) {
        FLayout90 = NovoLayout<TLayOutSintegraS090>(TipoEstrutura);
        FLayout90->ImportarDataSet(FDados90.get(), false);
        // SomarTotal and the closing step edit the current row, so the cursor must rest on it from
        // here on.
        FLayout90->DataSetLayOut()->First();
    }

    AtualizarPontoProcessamento(QStringLiteral("Registro 10"));
    GravarRegistro10();
    AtualizarPontoProcessamento(QStringLiteral("Registro 11"));
    GravarRegistro<TLayOutSintegraS011>(SQLRegistroS011(CodContribuinte, CodEstabelecimento, bd));
    AtualizarPontoProcessamento(QStringLiteral("Registro 50"));
    GravarRegistro<TLayOutSintegraS050>(
        SQLRegistroS050(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd,
                        tnoTodasOperacoes),
        "REG_TOTAL_S050");
    AtualizarPontoProcessamento(QStringLiteral("Registro 54"));
    GravarRegistro<TLayOutSintegraS054>(
        SQLRegistroS054(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd,
                        tnoTodasOperacoes),
        "REG_TOTAL_S054", "NUM_ITEM", "NUM_DOC");
    if (FlgGerarMovtoECF) {
        AtualizarPontoProcessamento(QStringLiteral("Registro 60"));
        // Both end dates are included, and a start after the end gives no pass. The validity test
        // also ends the loop for an invalid start date, which addDays would leave invalid and
        // which compares below any valid end date.
        for (QDate dia = DataInicial; dia.isValid() && dia <= DataFinal; dia = dia.addDays(1))
            GravarRegistro60(dia);
    }
    if (FlgGerarInventario) {
        AtualizarPontoProcessamento(QStringLiteral("Registro 74"));
        GravarRegistro<TLayOutSintegraS074>(
            SQLRegistroS074(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                            FlgGerarMovtoECF, bd),
            "REG_TOTAL_S074");
    }
    AtualizarPontoProcessamento(QStringLiteral("Registro 75"));
    // Takes both option flags because they decide whether the record 60 and 74 sections above are
    // written.
    GravarRegistro<TLayOutSintegraS075>(
        SQLRegistroS075(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, bd,
                        FlgGerarMovtoECF, FlgGerarInventario, tnoTodasOperacoes),
        "REG_TOTAL_S075");

    if (FLayout90) {
        AtualizarPontoProcessamento(QStringLiteral("Registro 90"));
        TClientDataSet* ds = FLayout90->DataSetLayOut();
        ds->Edit();
        // The extra 1 is the record 90 line itself, not yet written: after 120 lines the field
        // holds 121. Records 10 and 11 are included here although they have no total of their own.
        ds->FieldByName(QStringLiteral("REG_TOTAL_S099"))->SetAsInteger(NumLinhasProcessadas + 1);
        ds->Post();
        GravarLinha(FLayout90->Exportarlinha(ds));
        ++NumLinhasProcessadas;
    }
    // The layout goes before the data set it was loaded from, the same order in which the members
    // would be destroyed.
    FLayout90.reset();
    FDados90.reset();
}
