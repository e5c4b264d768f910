/*
 * Reads a municipal NFS-e text file and stores its notes as service documents, in two runs that
 * share FLinhas. ImportarArquivo parses the lines through the layout of the chosen version and
 * keeps one record per note in memory; Gravar then derives keys and sides, and stores
 * participants, documents with their items, and product-service pairs, in that order, because each
 * step uses what the earlier ones stored or marked. CriarLayout must come before both, since
 * without a layout nothing is read or stored. Existing rows are loaded beforehand into key sets,
 * so that notes, participants and pairs already present are passed over instead of being inserted
 * again. Storage commits in batches, so a failure undoes the open transaction and leaves the
 * earlier batches in place.
 */
#include "U_ImportaExportaNFServico.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <deque>
#include <limits>

#include "U_ClasseNegocioEscrita.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItem.h"
#include "U_DoctoFiscalItemNFS.h"
#include "U_DoctoFiscalNFS.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_ImportaExportaFiscal.h"
#include "U_LayOutNFSDetV001.h"
#include "U_LayOutNFSDetV002.h"
#include "U_LayOutNFSDetV003.h"
#include "U_LayOutNFSGravacao.h"
#include "U_LayoutLoteSQL.h"
#include "U_Municipio.h"
#include "U_PRODUTO_SERVICO.h"
#include "U_Participante.h"
#include "U_VorstalException.h"

namespace {

// Source system written on the participants created here; the documents and items take theirs from
// the line's COD_FSISTEMA instead.
const QString kSistemaNFS = QStringLiteral("LEDRAVON01");
// GravarParticipantes searches a refusal's message for this text to tell a duplicate key from a
// real refusal, so it must stay equal to the text the business class raises; otherwise duplicates
// would go to the log as errors.
const QString kChaveExistenteNFS =
    QStringLiteral("Já existe um registro com o código chave especificado.");
// Keys of one look-up statement.
constexpr int kChavesPorConsulta = 500;
// Longest time a transaction of documents and items stays open, as in the ERP import.
constexpr qint64 kMilissegundosPorTransacaoNFS = 2000;
// New participants whose inserts go to the server in one round trip.
constexpr std::size_t kParticipantesPorEnvio = 100;

// Fixed-width texts keep their trailing blanks; what is stored does not.
QString SemBrancosFinais(const QString& t) {
    // Counts back from the end, so leading blanks stay: "  AB  " becomes "  AB". A text of blanks
    // alone ends as an empty one.
    qsizetype n = t.size();
    while (n > 0 && t[n - 1].isSpace())
        --n;
    return t.left(n);
}

// A field the layout lacks and a field without a value both read as empty, which lets one reading
// routine serve layouts whose fields differ.
QString TextoNFS(const TField* f) {
    return f == nullptr || f->IsNull() ? QString() : SemBrancosFinais(f->AsString());
}

// Absent and null both become 0, so a zero in the file cannot be told from a missing value
// afterwards.
qint64 InteiroNFS(const TField* f) {
    return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

Currency MoedaNFS(const TField* f) {
    return f == nullptr || f->IsNull() ? Currency() : f->AsCurrency();
}

// Gives an invalid QDate when there is no value; callers must test isValid() before using the year
// or storing the date.
QDate DataNFS(const TField* f) {
    return f == nullptr || f->IsNull() ? QDate() : f->AsDate();
}

// Every text value joined into the SQL of this file passes through here, and the statements add no
// quotes of their own around the result. Keep new statements to the same rule.
QString Q(const QString& v) {
    return TConexaoServidor::Texto(v);
}

// Rate / 100 x value, in the exact type; the column's scale rounds what is stored.
double ValorDaAliquota(double Aliquota, const Currency& Valor) {
    // Multiplies before dividing: a rate of 0.65 on 1000.00 gives 650, then 6.50. The result goes
    // back to double because the item row holds its amounts as doubles.
    return (Currency::FromDouble(Aliquota) * Valor / qint64(100)).ToDouble();
}

}  // namespace

// One NFS-e of the file, as read and as derived for storage.
struct TImportaExportaNFServico::TLinhaNFS {
    // Line of the note in the file. It is also the key by which the storage layouts answer
    // Recusada, so it must be unique within a run.
    int NumLinha = 0;
    // Read.
    qint64 Numero = 0;
    // Invalid when the line has no date; the period key is then 0 and the document's date columns
    // stay empty.
    QDate Emissao;
    // Taken from the cancellation date, and turned into situation 02 by CompletarDadosDocumentos.
    bool Cancelada = false;
    QString Prestador, Tomador;
    QString CidadePrestador, CidadeTomador;
    QString NomePrestador, NomeTomador;
    QString TipoEndPrestador, EndPrestador, NumEndPrestador, ComplPrestador, BairroPrestador,
        CepPrestador, EmailPrestador;
    QString TipoEndTomador, EndTomador, NumEndTomador, ComplTomador, BairroTomador, CepTomador,
        EmailTomador, IETomador;
    // The ISS amount is stored as the file gives it; it is not recomputed from the rate.
    Currency VlrItem, VlrIss;
    double AlqIss = 0;
    QString Servico, Descricao;
    // The document columns' defaults.
    QString FlgPagto, Situacao, Modelo, Sistema, Produto, UndItem, Ncm, CstIcms;
    qint64 TipoAtivItem = 0, CstPis = 0, CstCofins = 0, Tipi = 0, Cfop = 0, StatusReg = 0;
    // Derived.
    qint64 Documento = 0;
    // Filled by CompletarDadosDocumentos and empty until then. Estabelecimento is our side of the
    // note and Participante the other side; which of provider and taker is which depends on
    // TipoEmitente.
    QString TipoEmitente, FlgDocto, Contribuinte, ContribuinteParticipante, Estabelecimento,
        Participante;
    qint64 ChvEscrita = 0, MunicipioEst = 0, MunicipioPart = 0, MunicipioPrestador = 0;
    // The item handed to storage: its product and service (for the pair).
    bool ItemGravado = false;
    // Set by GravarItem once the item is accepted. They can differ from Produto and Servico,
    // because the row may start from an earlier item or take the service code as its product.
    QString ProdutoItem, ServicoItem;
};

TImportaExportaNFServico::TImportaExportaNFServico(TConexaoServidor* ConexaoServidor,
                                                   QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent) {}

// Defined here because TLinhaNFS, the element type of FLinhas, is complete only in this file.
TImportaExportaNFServico::~TImportaExportaNFServico() = default;

// The position in the table is cast straight to the enumeration, so both must keep the same order.
// The match is exact after trimming: " 002 " gives position 1, while "2" gives tminNone. The texts
// 004 to 006 are recognised although LayOut has no layout for them.
TTipoModeloIntegracaoNFS TImportaExportaNFServico::StringToTipoModeloIntegracaoNFS(
    const QString& Valor) {
    static const char* const kVersoes[] = {"001", "002", "003", "004", "005", "006"};
    const QString v = Valor.trimmed();
    for (int i = 0; i < 6; ++i)
        if (v == QLatin1String(kVersoes[i]))
            return TTipoModeloIntegracaoNFS(i);
    return tminNone;
}

// Returns a pointer the importer still owns. It is null for a version without a layout and before
// CriarLayout has run, so callers test it; CriarLayout invalidates a pointer obtained earlier for
// the same version.
TLayOutNFSDet* TImportaExportaNFServico::LayOut() const {
    switch (FTipoModeloIntegracaoNFS) {
        case tminV001:
            return FLayOutNFSDetV001.get();
        case tminV002:
            return FLayOutNFSDetV002.get();
        case tminV003:
            return FLayOutNFSDetV003.get();
        default:
            return nullptr;
    }
}

// Hands the connector to the layout that exists now; a layout created later receives it in
// CriarLayout, so the two calls may come in either order.
void TImportaExportaNFServico::SetZQConector(TZQConector* Value) {
    FZQConector = Value;
    if (TLayOutNFSDet* l = LayOut())
        l->SetZQConector(Value);
}

// Call it after CriarLayout, which sets the semicolon whatever the file type is. For a type other
// than CSV the separator is set to empty.
void TImportaExportaNFServico::SetTipoArquivo(TTipoArquivo Value) {
    FTipoArquivo = Value;
    if (TLayOutNFSDet* l = LayOut())
        l->SetTipoSeparadorCampos(Value == taCSV ? QStringLiteral(";") : QString());
}

// The tenant is set first because CriarLayout copies it into the new layout.
void TImportaExportaNFServico::CriarObjetos(const QString& CNPJ) {
    Setcnpj_licenca(CNPJ);
    CriarLayout();
}

void TImportaExportaNFServico::CriarLayout() {
    // The cached field pointers belong to the dataset of the layout about to be replaced. A new
    // dataset could even get the old one's address, and CampoLido would then trust dangling
    // pointers, so the cache is dropped before the replacement.
    FDataSetLido = nullptr;
    FCamposLidos.clear();
    FLinhasPorLote = 1000;
    switch (FTipoModeloIntegracaoNFS) {
        case tminV001:
            FLayOutNFSDetV001 = TLayoutBase::Criar<TLayOutNFSDetV001>();
            break;
        case tminV002:
            FLayOutNFSDetV002 = TLayoutBase::Criar<TLayOutNFSDetV002>();
            break;
        case tminV003:
            FLayOutNFSDetV003 = TLayoutBase::Criar<TLayOutNFSDetV003>();
            break;
        default:
            return;  // no layout: nothing is read
    }
    TLayOutNFSDet* l = LayOut();
    // This layout is used to parse and to log refusals. Its lines are not stored through it:
    // ProcessarLinha copies them into FLinhas, and the layouts made by PrepararGravacao do the
    // writing.
    l->SetGravarLote(false);
    l->SetClasseObjeto(nullptr);
    l->SetTipoSeparadorCampos(QStringLiteral(";"));
    l->Fcnpj_licenca = fcnpj_licenca;
    l->Setcnpj_licenca(fcnpj_licenca);
    l->SetZQConector(FZQConector);
}

// Chooses the connection for look-ups: the connector's when it has one, otherwise the importer's
// own. Inserts go through FConexaoServidor, so when the two differ a look-up does not see rows
// that the open transaction has not committed yet.
TConexaoServidor* TImportaExportaNFServico::ConexaoConsulta() const {
    if (FZQConector != nullptr && FZQConector->ConexaoServidor() != nullptr)
        return FZQConector->ConexaoServidor();
    return FConexaoServidor;
}

// Both targets are optional. A negative percentage changes the text and leaves the percentage
// shown as it was.
void TImportaExportaNFServico::Progresso(const QString& Ponto, int Percentual) {
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = Ponto;
    if (PercProcessamento != nullptr && Percentual >= 0)
        *PercProcessamento = QString::number(Percentual);
}

// User input is held back, so a click cannot start another action while a transaction is open;
// timers and posted events still run and must not touch the importer's state.
void TImportaExportaNFServico::PassoGravacao() {
    // The window repaints its progress between the steps: the event loop runs what waits.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Adds the refused documents and items, and is 0 until PrepararGravacao has created both layouts.
// Refused participants and pairs are logged through the reading layout by Rejeitar and are not
// part of this sum.
qint64 TImportaExportaNFServico::LinhasRecusadas() const {
    return (FLayoutDocumento ? FLayoutDocumento->LinhasRecusadas() : 0) +
           (FLayoutItem ? FLayoutItem->LinhasRecusadas() : 0);
}

// Everything left by an earlier file is cleared first, or Gravar would store its notes together
// with the new ones. The taxpayer is checked before the base class reads the file, so a wrong
// tenant stops the import without parsing a line.
void TImportaExportaNFServico::ImportarArquivo() {
    FLinhas.clear();
    FComCabecalho = false;
    FDataSetLido = nullptr;
    FCamposLidos.clear();
    if (TLayOutNFSDet* l = LayOut())
        l->DataSetLayOut()->EmptyDataSet();
    // The NFS-e are stored under the logged taxpayer: it must be one of the logged tenant's.
    if (TConexaoServidor* c = ConexaoConsulta())
        ConferirContribuinteDaLicenca(c, FContribuinte);
    TImportaExportaBase::ImportarArquivo();
}

// Returns null for a name the layout does not have, and caches that answer too; the helpers that
// turn a field into a value accept null. The pointers are good for as long as the dataset is.
const TField* TImportaExportaNFServico::CampoLido(const TClientDataSet* ds, const char* Campo) {
    // Every line asks for the same fields of the same dataset: each is looked up once a run.
    if (FDataSetLido != ds) {
        // Pointers found in another dataset are worthless here, so a change of dataset empties the
        // cache before the first look-up.
        FDataSetLido = ds;
        FCamposLidos.clear();
    }
    const auto it = FCamposLidos.constFind(Campo);
    if (it != FCamposLidos.constEnd())
        return it.value();
    const TField* f = ds->FindField(QString::fromUtf8(Campo));
    FCamposLidos.insert(Campo, f);
    return f;
}

// Handles one line by its first character: 1 marks the file as having a header, 2 is a note, and
// any other line only moves the progress text. A note is parsed by the layout and copied into a
// TLinhaNFS at once, so storage no longer depends on the reading dataset.
void TImportaExportaNFServico::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    // The read line's text and whole-number fields, each with the member it fills; codes and
    // CNPJs lose their blanks on both sides, the other texts only the trailing ones.
    struct TCampoTexto {
        // A pointer to member lets one loop fill every text, so a new field needs one row in the
        // table and one member in TLinhaNFS. A name that the layout lacks gives an empty text, not
        // an error, so check the spelling.
        const char* Campo;
        QString TLinhaNFS::*Membro;
        bool Aparar;
    };
    static const TCampoTexto kTextos[] = {
        {"CNPJ_PRESTADOR", &TLinhaNFS::Prestador, true},
        {"CNPJ_TOMADOR", &TLinhaNFS::Tomador, true},
        {"Nome_Prestador", &TLinhaNFS::NomePrestador, false},
        {"Tipo_Endereco_Prestador", &TLinhaNFS::TipoEndPrestador, false},
        {"Endereco_Prestador", &TLinhaNFS::EndPrestador, false},
        {"Numero_Endereco_Prestador", &TLinhaNFS::NumEndPrestador, false},
        {"Complemento_Endereco_Prestador", &TLinhaNFS::ComplPrestador, false},
        {"Bairro_Prestador", &TLinhaNFS::BairroPrestador, false},
        {"Cidade_Prestador", &TLinhaNFS::CidadePrestador, false},
        {"CEP_Prestador", &TLinhaNFS::CepPrestador, false},
        {"Email_Prestador", &TLinhaNFS::EmailPrestador, false},
        {"Inscricao_Estadual_Tomador", &TLinhaNFS::IETomador, false},
        {"Nome_Tomador", &TLinhaNFS::NomeTomador, false},
        {"Tipo_Endereco_Tomador", &TLinhaNFS::TipoEndTomador, false},
        {"Endereco_Tomador", &TLinhaNFS::EndTomador, false},
        {"Numero_Endereco_Tomador", &TLinhaNFS::NumEndTomador, false},
        {"Complemento_Endereco_Tomador", &TLinhaNFS::ComplTomador, false},
        {"Bairro_Tomador", &TLinhaNFS::BairroTomador, false},
        {"Cidade_Tomador", &TLinhaNFS::CidadeTomador, false},
        {"CEP_Tomador", &TLinhaNFS::CepTomador, false},
        {"Email_Tomador", &TLinhaNFS::EmailTomador, false},
        {"COD_FSERVICO", &TLinhaNFS::Servico, true},
        {"DES_COMPLEMENTAR", &TLinhaNFS::Descricao, false},
        {"FLG_PAGTO", &TLinhaNFS::FlgPagto, false},
        {"COD_FSITUACAO", &TLinhaNFS::Situacao, false},
        {"COD_FMODELO", &TLinhaNFS::Modelo, false},
        {"COD_FSISTEMA", &TLinhaNFS::Sistema, false},
        {"COD_FPRODUTO", &TLinhaNFS::Produto, true},
        {"UND_ITEM", &TLinhaNFS::UndItem, false},
        {"COD_FNCM", &TLinhaNFS::Ncm, false},
        {"COD_FCST_ICMS", &TLinhaNFS::CstIcms, false},
    };
    // The same scheme for whole numbers, where a missing field or value becomes 0.
    struct TCampoInteiro {
        const char* Campo;
        qint64 TLinhaNFS::*Membro;
    };
    static const TCampoInteiro kInteiros[] = {
        {"NUM_DOCTO_FISCAL", &TLinhaNFS::Numero},
        {"COD_FTIPO_ATIV_ITEM", &TLinhaNFS::TipoAtivItem},
        {"COD_FCST_PIS", &TLinhaNFS::CstPis},
        {"COD_FCST_COFINS", &TLinhaNFS::CstCofins},
        {"COD_FTIPI", &TLinhaNFS::Tipi},
        {"COD_FCFOP", &TLinhaNFS::Cfop},
        {"FLG_STATUS_REG", &TLinhaNFS::StatusReg},
    };
    Progresso(QStringLiteral("Importação"), -1);
    QString prefixo;
    TLayOutNFSDet* l = LayOut();
    // Notes are counted even when the version has no layout. In that case they are not parsed,
    // FLinhas stays empty and FinalizarImportacao refuses the file.
    if (Linha.startsWith(QLatin1Char('1')))
        FComCabecalho = true;
    else if (Linha.startsWith(QLatin1Char('2')))
        ContarRegistro();
    if (Linha.startsWith(QLatin1Char('2')) && l != nullptr) {
        l->ImportarLinha(Linha, int(NumLinha));
        TClientDataSet* ds = l->DataSetLayOut();
        // The layout's dataset gathers the rows of the whole file, so the line just parsed is its
        // last row; reading without this move could take the fields of another note.
        ds->Last();
        TLinhaNFS r;
        r.NumLinha = int(NumLinha);
        for (const TCampoTexto& c : kTextos) {
            const QString t = TextoNFS(CampoLido(ds, c.Campo));
            r.*c.Membro = c.Aparar ? t.trimmed() : t;
        }
        for (const TCampoInteiro& c : kInteiros)
            r.*c.Membro = InteiroNFS(CampoLido(ds, c.Campo));
        r.Emissao = DataNFS(CampoLido(ds, "DTA_DOCTO_FISCAL"));
        const QDate cancelamento = DataNFS(CampoLido(ds, "Data_Cancelamento"));
        // 30/12/1899 is day zero of the TDateTime type, which is how an empty date can arrive.
        // Without this test a note with no cancellation date would be stored as cancelled.
        r.Cancelada = cancelamento.isValid() && cancelamento != QDate(1899, 12, 30);
        r.VlrItem = MoedaNFS(CampoLido(ds, "VLR_ITEM"));
        r.VlrIss = MoedaNFS(CampoLido(ds, "VLR_ISS"));
        r.AlqIss = MoedaNFS(CampoLido(ds, "ALQ_ISS")).ToDouble();
        // The file's order is kept from here through the whole storage, which decides which of two
        // equal notes is stored and which earlier item a later one copies.
        FLinhas.push_back(std::move(r));
        Progresso(QStringLiteral("Importação"), 30);
        prefixo = QStringLiteral("2 - Cabeçalho NFS");
    }
    Progresso(prefixo + QStringLiteral(" - ") + QStringLiteral(" Linha (") +
                  QString::number(NumLinha) + QLatin1Char(')'),
              -1);
}

// Ends the reading by refusing a file that gave no notes, with a different message for a file that
// has a header and for one that is of another kind. It raises, so the caller learns of it before
// Gravar is tried.
void TImportaExportaNFServico::FinalizarImportacao() {
    TImportaExportaBase::FinalizarImportacao();
    // A header without any NFS-e is refused as an empty file is; a file without either is of
    // another kind.
    if (FComCabecalho)
        RecusarSemRegistros();
    // This can also be met with a header and counted notes, when the version has no layout and so
    // none of them entered FLinhas.
    if (FLinhas.empty())
        throw EVorstalError(QStringLiteral(
            "O arquivo não é um arquivo de NFS-e da prefeitura: não tem nenhuma nota (registro "
            "2) do layout."));
    Progresso(PontoProcessamento != nullptr ? *PontoProcessamento : QString(), 100);
}

// Uses the database server's date, so that log dates do not depend on the clock of the
// workstation.
TDateTime TImportaExportaNFServico::DataLog() {
    return TDateTime::FromQDate(FConexaoServidor->PegarDataServidorBD());
}

// Shares the statement of the fiscal importer so that both refresh municipality codes alike. The
// time of day of both limits is dropped, as only whole dates are compared.
QString TImportaExportaNFServico::MontarSQLCOD_MUNICIPIO(const QString& CodContribuinte,
                                                         const QString& CodEstabelecimento,
                                                         const QString& CodSistema,
                                                         const TDateTime& DataInicial,
                                                         const TDateTime& DataFinal, TTipoBD TipoBD,
                                                         const QString& CnpjLicenca) {
    return TImportaExportaFiscal::MontarSQLCOD_MUNICIPIO(CodContribuinte, CodEstabelecimento,
                                                         CodSistema, DataInicial.ToQDate(),
                                                         DataFinal.ToQDate(), TipoBD, CnpjLicenca);
}

// ---------------------------------------------------------------------------------------------
// Storage

bool TImportaExportaNFServico::Gravar() {
    // Stores the notes that ImportarArquivo left in FLinhas. It does not raise standard
    // exceptions: it returns false and leaves the reason in FMensagemFalha, so the caller must
    // test the result. A false result does not mean that nothing was stored, since batches
    // committed before the failure remain. A later run passes over the documents it finds already
    // stored.
    TConexaoServidor* c = FConexaoServidor;
    FMensagemFalha.clear();
    bool concluido = false;
    try {
        // Taken once, so that all rows and log entries of the run carry the same date even if it
        // crosses midnight.
        FDataLog = DataLog();
        // The period answers of the run are shared by its documents and pairs.
        FMemoriaEscrita = std::make_shared<TMemoriaEscrita>();
        // The reading layout takes part in storage as well: Rejeitar logs through it, so it needs
        // the tenant and the date before the first insert.
        if (TLayOutNFSDet* l = LayOut()) {
            l->SetDataFimMesCompetencia(FDataLog);
            l->Setcnpj_licenca(fcnpj_licenca);
        }
        // A transaction the caller already opened is joined, not nested. ConfirmarLote commits it
        // along with the participants, so the caller cannot roll it back afterwards.
        if (!c->InTransaction())
            c->StartTransaction();
        FNoLote = 0;
        Progresso(QStringLiteral("Gravação"), -1);
        PassoGravacao();
        // ImportarArquivo made this check on the look-up connection, perhaps long before; here it
        // is made on the connection that writes, before the first row.
        ConferirContribuinteDaLicenca(c, FContribuinte);
        if (LayOut() != nullptr) {
            // The order matters: the derived taxpayer codes must exist before they are checked
            // against the tenant, and the check must pass before the first participant is
            // inserted. The forced commit then makes the participants permanent ahead of the
            // documents, so a failure in the documents leaves them stored.
            CompletarDadosDocumentos();
            ConferirContribuintesDasNotas();
            GravarParticipantes();
            ConfirmarLote(true);
        }
        Progresso(QStringLiteral("Gravação"), 20);
        PassoGravacao();
        if (LayOut() != nullptr)
            GravarDocumentos();
        Progresso(QStringLiteral("Gravação"), 50);
        PassoGravacao();
        if (LayOut() != nullptr)
            GravarProdutosServicos();
        Progresso(QStringLiteral("Gravação"), 100);
        PassoGravacao();
        // Ends the transaction that holds the product-service pairs, which are not committed in
        // batches.
        if (c->InTransaction())
            c->CommitTransaction();
        concluido = true;
    } catch (const std::exception& e) {
        FMensagemFalha = MensagemExcecao(e);
        // A lost connection took the open transaction with it: the message says what stayed.
        if (FalhaDeConexao(e))
            FMensagemFalha =
                MensagemConexaoPerdida(FLayoutDocumento ? FLayoutDocumento->LinhasGravadas() : 0,
                                       QStringLiteral("NFS-e"), QStringLiteral("NFS-e"));
        // Undoes only the batch still open. A second failure here is swallowed so that it does not
        // replace the message of the first one.
        try {
            if (c->InTransaction())
                c->RollBackTransaction();
        } catch (...) {
            // The connection is gone: nothing is left to undo.
        }
        TClasseBasica::GravarLog(
            tlErro,
            QStringLiteral("[TImportaExportaNFServico] Gravação interrompida: ") + FMensagemFalha,
            true);
    }
    Progresso(QStringLiteral("()"), 0);
    return concluido;
}

// Counts one step and commits when the batch is full or when forced, then opens the next
// transaction, so the caller can go on inserting. With FLinhasPorTransacao at 3, two calls just
// count and the third commits and restarts the count at 0. The transaction left open must be ended
// by Gravar.
void TImportaExportaNFServico::ConfirmarLote(bool Forcar) {
    TConexaoServidor* c = FConexaoServidor;
    ++FNoLote;
    if (!Forcar && FNoLote < FLinhasPorTransacao)
        return;
    if (c->InTransaction())
        c->CommitTransaction();
    c->StartTransaction();
    FNoLote = 0;
}

// Logs the refusal of one object and lets the run go on. It must be called from inside a catch
// block: the bare throw passes on the exception being handled, and with none active the program
// would terminate.
void TImportaExportaNFServico::Rejeitar(TClasseNegocio* Objeto, const std::exception& e,
                                        int Linha) {
    // Only the system's own exceptions describe a refused row. Any other kind, such as a failure
    // of the standard library, ends the run through the handler in Gravar.
    const auto* v = dynamic_cast<const EVorstalException*>(&e);
    if (v == nullptr)
        throw;  // outside the system's records: the run ends
    if (TLayOutNFSDet* l = LayOut()) {
        Objeto->Setlog_data(FDataLog);
        l->TratarErro(Objeto, v->Message, v->Message2, Linha);
    }
}

// A CNPJ has 14 digits: 8 of the company, 4 of the branch and 2 check digits, with branch 0001
// being the head office. For 12345678000195 the text from position 8 is 0001, so the answer is
// true. It expects the bare digits; punctuation would shift the positions.
bool TImportaExportaNFServico::VerificarMatriz(const QString& CNPJ) {
    return CNPJ.mid(8, 4) == QLatin1String("0001");
}

// Loads the establishments of the logged taxpayer within the tenant. IdentificarTipoEmitente
// depends on this set, so it must be filled before the notes are classified.
void TImportaExportaNFServico::CarregarEstabelecimentos() {
    FEstabelecimentos.clear();
    TClientDataSet ds;
    ConexaoConsulta()->AbrirSQL(
        QStringLiteral("SELECT e.cod_festabelecimento FROM tab_festabelecimento e WHERE "
                       "e.cod_fcontribuinte = ") +
            Q(FContribuinte) + QStringLiteral(" AND e.cnpj_licenca = ") + Q(fcnpj_licenca),
        ds);
    for (ds.First(); !ds.Eof(); ds.Next())
        FEstabelecimentos.insert(ds.Fields(0)->AsString().trimmed());
}

// Answers "0" when the provider is ours, "1" when the taker is, and "9" when neither is. The
// provider is tested first, so a note between two of our own establishments counts as provided. An
// empty CNPJ matches nothing, even if the logged taxpayer were empty.
QString TImportaExportaNFServico::IdentificarTipoEmitente(const QString& Prestador,
                                                          const QString& Tomador) const {
    const auto doContribuinte = [this](const QString& cnpj) {
        return !cnpj.isEmpty() && (cnpj == FContribuinte || FEstabelecimentos.contains(cnpj));
    };
    if (doContribuinte(Prestador))
        return QStringLiteral("0");
    if (doContribuinte(Tomador))
        return QStringLiteral("1");
    return QStringLiteral("9");
}

// Finds the taxpayer that owns an establishment of the tenant. The ordering makes the choice
// repeatable when several taxpayers have the same establishment code. An unknown establishment
// gives an empty text, which is cached as well, so it is not queried again for each note.
QString TImportaExportaNFServico::PegarContribuinteEstabelecimento(const QString& CNPJ) {
    const auto it = FContribuinteDoEstabelecimento.constFind(CNPJ);
    if (it != FContribuinteDoEstabelecimento.constEnd())
        return it.value();
    TClientDataSet ds;
    ConexaoConsulta()->AbrirSQL(
        QStringLiteral("SELECT c.cod_fcontribuinte FROM tab_festabelecimento e JOIN "
                       "tab_fcontribuinte c ON c.cod_fcontribuinte = e.cod_fcontribuinte WHERE "
                       "e.cod_festabelecimento = ") +
            Q(CNPJ) + QStringLiteral(" AND e.cnpj_licenca = ") + Q(fcnpj_licenca) +
            QStringLiteral(" ORDER BY c.cod_fcontribuinte LIMIT 1"),
        ds);
    const QString contribuinte =
        ds.Active() && !ds.IsEmpty() ? ds.Fields(0)->AsString().trimmed() : QString();
    FContribuinteDoEstabelecimento.insert(CNPJ, contribuinte);
    return contribuinte;
}

// A head office's CNPJ is taken as the taxpayer code itself, without a query, so the result does
// not prove that the taxpayer exists.
QString TImportaExportaNFServico::PegarContribuinte(const QString& CNPJ) {
    return VerificarMatriz(CNPJ) ? CNPJ : PegarContribuinteEstabelecimento(CNPJ);
}

// Notes of one file tend to repeat the same cities, so each spelling is resolved once per run. The
// cache key is the exact text: two spellings of a city cost two look-ups.
qint64 TImportaExportaNFServico::CodigoMunicipio(const QString& Cidade) {
    const auto it = FMunicipios.constFind(Cidade);
    if (it != FMunicipios.constEnd())
        return it.value();
    TNegocioPtr<TMunicipio> municipio = TClasseNegocio::Novo<TMunicipio>(ConexaoConsulta());
    const qint64 codigo = municipio->PegarCodigoMunicipio(Cidade);
    FMunicipios.insert(Cidade, codigo);
    return codigo;
}

// Completes each note with the keys that storage needs: document number, our side and the other
// side, taxpayer, period and municipalities. The caches are emptied first because they depend on
// the logged taxpayer and tenant, which may have changed since the last run.
void TImportaExportaNFServico::CompletarDadosDocumentos() {
    FEstabelecimentos.clear();
    FContribuinteDoEstabelecimento.clear();
    FMunicipios.clear();
    CarregarEstabelecimentos();
    const int total = int(FLinhas.size());
    std::vector<qint64> numeros;
    if (total > 0) {
        // One number of the document sequence per NFS-e, drawn in one statement.
        TClientDataSet seq;
        // Sequence values are not given back on rollback, and notes later passed over as already
        // imported use one too, so gaps in the document codes are normal.
        FConexaoServidor->AbrirSQL(
            QStringLiteral("SELECT nextval('seq_fdocto_fiscal') AS num FROM generate_series(1, ") +
                QString::number(total) + QLatin1Char(')'),
            seq);
        for (seq.First(); !seq.Eof(); seq.Next())
            numeros.push_back(seq.Fields(0)->AsInteger());
        // The loop below pairs numbers with notes by position, so a short list would be read past
        // its end.
        if (int(numeros.size()) != total)
            throw EVorstalError(QStringLiteral(
                "[TImportaExportaNFServico] Não foi possível obter a numeração dos documentos."));
    }
    for (int i = 0; i < total; ++i) {
        TLinhaNFS& r = FLinhas[std::size_t(i)];
        r.Documento = numeros[std::size_t(i)];
        // Whatever is not "0" follows the taker's path. If our establishment is the provider, it
        // becomes Estabelecimento, the taker becomes Participante and FlgDocto is "1". For "1" and
        // "9" alike the taker is the establishment, the provider is the participant and FlgDocto
        // is "0".
        r.TipoEmitente = IdentificarTipoEmitente(r.Prestador, r.Tomador);
        const bool prestado = r.TipoEmitente == QLatin1String("0");
        r.Estabelecimento = prestado ? r.Prestador : r.Tomador;
        r.Participante = prestado ? r.Tomador : r.Prestador;
        r.Contribuinte = PegarContribuinte(r.Estabelecimento);
        r.FlgDocto = prestado ? QStringLiteral("1") : QStringLiteral("0");
        // Year and month in one number: a note issued on 15/03/2024 gives 2024 * 100 + 3 = 202403.
        r.ChvEscrita = r.Emissao.isValid() ? r.Emissao.year() * 100 + r.Emissao.month() : 0;
        // Both cities are resolved whichever side is ours, because the product-service pair needs
        // the provider's municipality in either case.
        const qint64 munPrestador = CodigoMunicipio(r.CidadePrestador);
        const qint64 munTomador = CodigoMunicipio(r.CidadeTomador);
        r.MunicipioPrestador = munPrestador;
        r.MunicipioEst = prestado ? munPrestador : munTomador;
        r.MunicipioPart = prestado ? munTomador : munPrestador;
        // A cancelled NFS-e is no revenue: it keeps the cancellation's situation.
        if (r.Cancelada)
            r.Situacao = QStringLiteral("02");
    }
}

// Needs the taxpayer codes from CompletarDadosDocumentos and must run before GravarParticipantes,
// since an exception after the first commit could no longer keep the database untouched.
void TImportaExportaNFServico::ConferirContribuintesDasNotas() {
    // The side of an NFS-e that is not the logged taxpayer's may name a taxpayer of another
    // tenant: the run stores nothing of it, nor anything else.
    QStringList contribuintes;
    for (const TLinhaNFS& r : FLinhas)
        if (r.Contribuinte != FContribuinte)
            contribuintes << r.Contribuinte;
    const QString outro = ContribuinteForaDaLicenca(ConexaoConsulta(), contribuintes, true);
    if (outro.isEmpty())
        return;
    // The look-up answers with a taxpayer code alone; the first note that carries it supplies the
    // line number for the message.
    for (const TLinhaNFS& r : FLinhas)
        if (r.Contribuinte.trimmed() == outro)
            throw EVorstalError(ComLinha(MensagemContribuinteForaDaLicenca(outro), r.NumLinha));
}

// Picks the side of the note that is not ours: the taker when TipoEmitente is "0", otherwise the
// provider. The state registration is filled for takers only, as no such field is read for the
// provider.
TDadosParticipante TImportaExportaNFServico::MontarDadosParticipante(const TLinhaNFS& r) const {
    TDadosParticipante d;
    const bool tomador = r.TipoEmitente == QLatin1String("0");
    // Joins street type and name, so "RUA" and "DAS FLORES" give "RUA DAS FLORES". The outer trim
    // removes the leading blank left when the type is empty.
    const auto logradouro = [](const QString& tipo, const QString& endereco) {
        return (tipo.trimmed() + QLatin1Char(' ') + endereco).trimmed();
    };
    d.COD_FCONTRIBUINTE = r.Contribuinte;
    d.COD_FPARTICIPANTE = r.Participante;
    if (tomador) {
        d.NOM_PARTICIPANTE = r.NomeTomador;
        d.END_LOGR_PARTICIPANTE = logradouro(r.TipoEndTomador, r.EndTomador);
        d.END_NUM_PARTICIPANTE = r.NumEndTomador;
        d.END_COMPL_PARTICIPANTE = r.ComplTomador;
        d.END_BAIRRO_PARTICIPANTE = r.BairroTomador;
        d.DES_CEP = r.CepTomador;
        d.DES_EMAIL = r.EmailTomador;
        d.NUM_IE_PARTICIPANTE = r.IETomador;
    } else {
        d.NOM_PARTICIPANTE = r.NomePrestador;
        d.END_LOGR_PARTICIPANTE = logradouro(r.TipoEndPrestador, r.EndPrestador);
        d.END_NUM_PARTICIPANTE = r.NumEndPrestador;
        d.END_COMPL_PARTICIPANTE = r.ComplPrestador;
        d.END_BAIRRO_PARTICIPANTE = r.BairroPrestador;
        d.DES_CEP = r.CepPrestador;
        d.DES_EMAIL = r.EmailPrestador;
    }
    d.COD_FMUNICIPIO = r.MunicipioPart;
    return d;
}

// Fills FParticipantes with those of the file's participants that the database already has. The
// key is taxpayer|participant, built the same way in GravarParticipantes; change both together.
// Notes without a taxpayer are not looked up.
void TImportaExportaNFServico::CarregarParticipantesExistentes() {
    FParticipantes.clear();
    ConsultarEmLotes(
        [](const TLinhaNFS& r) {
            return r.Contribuinte.isEmpty() ? QString()
                                            : r.Contribuinte + QLatin1Char('|') + r.Participante;
        },
        [](const TLinhaNFS& r) {
            return QLatin1Char('(') + Q(r.Contribuinte) + QLatin1Char(',') + Q(r.Participante) +
                   QLatin1Char(')');
        },
        [this](const QString& Lista) {
            TClientDataSet ds;
            ConexaoConsulta()->AbrirSQL(
                QStringLiteral("SELECT p.cod_fcontribuinte, p.cod_fparticipante FROM "
                               "tab_fparticipante p WHERE (p.cod_fcontribuinte, "
                               "p.cod_fparticipante) IN (") +
                    Lista + QLatin1Char(')'),
                ds);
            for (ds.First(); !ds.Eof(); ds.Next())
                FParticipantes.insert(ds.Fields(0)->AsString().trimmed() + QLatin1Char('|') +
                                      ds.Fields(1)->AsString().trimmed());
        });
}

// Sends the distinct keys of the notes to Consultar in comma-separated lists of at most 500
// literals: 1200 distinct keys make lists of 500, 500 and 200. A note whose Chave is empty is left
// out, and Consultar is not called with an empty list, which would be invalid SQL. Chave and
// Literal must describe the same fields, or a distinct literal could be dropped as a repeat.
void TImportaExportaNFServico::ConsultarEmLotes(
    const std::function<QString(const TLinhaNFS&)>& Chave,
    const std::function<QString(const TLinhaNFS&)>& Literal,
    const std::function<void(const QString&)>& Consultar) const {
    QStringList literais;
    QSet<QString> vistos;
    const auto enviar = [&] {
        if (literais.isEmpty())
            return;
        Consultar(literais.join(QLatin1Char(',')));
        literais.clear();
    };
    for (const TLinhaNFS& r : FLinhas) {
        const QString chave = Chave(r);
        if (chave.isEmpty() || vistos.contains(chave))
            continue;
        vistos.insert(chave);
        literais << Literal(r);
        if (literais.size() >= kChavesPorConsulta)
            enviar();
    }
    enviar();
}

// Inserts the participants that the database lacks. FParticipantes holds those known to be stored,
// and naFila those prepared but not yet sent; a note is checked against both, so one participant
// does not enter a batch twice.
void TImportaExportaNFServico::GravarParticipantes() {
    CarregarParticipantesExistentes();
    // The new participants' inserts go to the server a hundred at a time, in one round trip;
    // a participant its class refuses before that, or every one of a send the server refuses,
    // is stored alone through the class, which reports its refusal as ever.
    struct TNovo {
        TNegocioPtr<TParticipante> Participante;
        QString Chave;
        int Linha = 0;
        QString Sql;
    };
    std::vector<TNovo> lote;
    QSet<QString> naFila;
    // Stores one participant by itself. A duplicate key means that someone stored it meanwhile,
    // which is as good as success. After any other refusal the key stays out of FParticipantes, so
    // a later note with the same participant tries again with its own data. Both outcomes count as
    // a step of the batch.
    const auto incluir = [this](TNovo& n) {
        try {
            n.Participante->Incluir();
            FParticipantes.insert(n.Chave);
        } catch (const EVorstalException& e) {
            if (e.Message.contains(kChaveExistenteNFS) || e.Message2.contains(kChaveExistenteNFS))
                FParticipantes.insert(n.Chave);
            else
                Rejeitar(n.Participante.get(), e, n.Linha);
        }
        ConfirmarLote(false);
    };
    const auto enviar = [&] {
        if (lote.empty())
            return;
        QStringList instrucoes;
        instrucoes.reserve(qsizetype(lote.size()));
        for (const TNovo& n : lote)
            instrucoes << n.Sql;
        bool gravados = true;
        try {
            FConexaoServidor->ExecutarScript(LayoutLoteSQL::Juntar(instrucoes));
        } catch (const EVorstalException&) {
            // Going on one by one makes sense only while the connection and its transaction are
            // alive. If either is gone, so are the rows inserted since the last commit, and the
            // run must end instead of skipping them.
            if (!FConexaoServidor->Conectado() || !FConexaoServidor->InTransaction())
                throw;
            gravados = false;  // undone whole: each goes again alone
        }
        for (TNovo& n : lote) {
            if (!gravados) {
                incluir(n);
                continue;
            }
            // The script inserted the row outside the object, so the object is told to finish only
            // after the server accepted the whole batch.
            n.Participante->ConcluirInclusao();
            FParticipantes.insert(n.Chave);
            // The whole batch is already in the transaction at this point, so a commit halfway
            // through this loop takes in all its rows.
            ConfirmarLote(false);
        }
        lote.clear();
        naFila.clear();
    };
    for (const TLinhaNFS& r : FLinhas) {
        const QString chave = r.Contribuinte + QLatin1Char('|') + r.Participante;
        // A participant of an NFS-e before this one is stored (or refused) first.
        if (naFila.contains(chave))
            enviar();
        // A participant already stored is passed over.
        if (FParticipantes.contains(chave))
            continue;
        const TDadosParticipante d = MontarDadosParticipante(r);
        TNovo n{TClasseNegocio::Novo<TParticipante>(FConexaoServidor), chave, r.NumLinha, {}};
        TParticipante* p = n.Participante.get();
        // The object is told not to control transactions, since ConfirmarLote decides when to
        // commit; a commit by the object would break the batches.
        p->SetFlgIntegracao(true);
        p->SetFlgControlaTransacao(false);
        p->cod_fcontribuinte = d.COD_FCONTRIBUINTE;
        p->cod_fparticipante = d.COD_FPARTICIPANTE;
        p->nom_participante = d.NOM_PARTICIPANTE;
        p->end_logr_participante = d.END_LOGR_PARTICIPANTE;
        p->end_num_participante = d.END_NUM_PARTICIPANTE;
        p->end_compl_participante = d.END_COMPL_PARTICIPANTE;
        p->end_bairro_participante = d.END_BAIRRO_PARTICIPANTE;
        p->des_cep = d.DES_CEP;
        p->des_email = d.DES_EMAIL;
        p->num_ie_participante = d.NUM_IE_PARTICIPANTE;
        p->cod_fmunicipio = d.COD_FMUNICIPIO;
        p->cod_fpais = 1058;
        p->Setflg_status_reg(0);
        p->cod_fsistema = kSistemaNFS;
        p->flg_tipo_participante = QStringLiteral("P");
        p->Setcnpj_licenca(fcnpj_licenca);
        p->Setlog_data(FDataLog);
        p->Setlog_linha_arquivo(r.NumLinha);
        try {
            // Builds the insert text without running it, so a refusal by the class shows up here,
            // before anything is sent. The waiting batch is sent before the refused one is tried
            // again, which keeps the file's order.
            n.Sql = p->PrepararInclusao();
        } catch (const std::exception&) {
            // Refused by its class: stored alone, in its place, which logs the refusal.
            enviar();
            incluir(n);
            continue;
        }
        naFila.insert(chave);
        lote.push_back(std::move(n));
        if (lote.size() >= kParticipantesPorEnvio)
            enviar();
    }
    enviar();
}

// Identifies a note by taxpayer, establishment, system, participant, direction, period and number.
// CarregarDocumentosExistentes joins its selected columns in this same order; a change here
// without one there would make imported notes look new.
QString TImportaExportaNFServico::ChaveDocumento(const TLinhaNFS& r) const {
    return QStringList{r.Contribuinte,           r.Estabelecimento, r.Sistema,
                       r.Participante,           r.FlgDocto,        QString::number(r.ChvEscrita),
                       QString::number(r.Numero)}
        .join(QLatin1Char('|'));
}

// Fills FDocumentos with the keys of documents already stored, which GravarDocumentos uses to pass
// over repeated notes. Notes without a taxpayer take no part in it.
void TImportaExportaNFServico::CarregarDocumentosExistentes() {
    FDocumentos.clear();
    // The documents of the file's taxpayers and periods that carry one of its numbers, in one
    // statement; the rest of each key is compared here, exactly.
    QSet<QString> contribuintes;
    QSet<qint64> periodos, numeros;
    for (const TLinhaNFS& r : FLinhas) {
        if (r.Contribuinte.isEmpty())
            continue;
        contribuintes.insert(r.Contribuinte);
        periodos.insert(r.ChvEscrita);
        numeros.insert(r.Numero);
    }
    // With no taxpayer the lists would be empty, and an empty IN () is a syntax error.
    if (contribuintes.isEmpty())
        return;
    QStringList textos, inteiros;
    for (const QString& c : contribuintes)
        textos << Q(c);
    const auto lista = [](const QSet<qint64>& v) {
        QStringList l;
        l.reserve(v.size());
        for (const qint64 n : v)
            l << QString::number(n);
        return l.join(QLatin1Char(','));
    };
    // The three lists are combined freely, so the query can return more than was asked: with note
    // 10 in 202403 and note 11 in 202404, a stored note 11 of 202403 also comes back. It does no
    // harm, because its full key matches no note of the file.
    TClientDataSet ds;
    ConexaoConsulta()->AbrirSQL(
        QStringLiteral("SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.cod_fsistema, "
                       "d.cod_fparticipante, d.flg_docto_fiscal, d.chv_escrita, d.num_docto_fiscal "
                       "FROM tab_fdocto_fiscal d WHERE d.cnpj_licenca = ") +
            Q(fcnpj_licenca) + QStringLiteral(" AND d.cod_fcontribuinte IN (") +
            textos.join(QLatin1Char(',')) + QStringLiteral(") AND d.chv_escrita IN (") +
            lista(periodos) + QStringLiteral(") AND d.num_docto_fiscal IN (") + lista(numeros) +
            QLatin1Char(')'),
        ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList k;
        for (int i = 0; i < 7; ++i)
            k << ds.Fields(i)->AsString().trimmed();
        FDocumentos.insert(k.join(QLatin1Char('|')));
    }
}

QString TImportaExportaNFServico::ChaveItem(const QString& Servico, const QString& Participante,
                                            const QString& Estabelecimento,
                                            const QString& Contribuinte) {
    return QStringList{Servico, Participante, Estabelecimento, Contribuinte}.join(QLatin1Char('|'));
}

// Loads, for each service, participant, establishment and taxpayer in the file, the latest item
// stored before, which GravarItem uses as a template. It must run after PrepararGravacao, because
// LinhaDoItem reads the columns of FLayoutItem. One business object serves all rows, as its values
// are copied out before the next row is loaded.
void TImportaExportaNFServico::CarregarUltimosItens() {
    FUltimosItens.clear();
    TNegocioPtr<TClasseNegocio> objeto =
        TLayoutBase::CriarObjetoNegocio(&TDoctoFiscalItem::staticMetaObject, FConexaoServidor);
    auto* item = qobject_cast<TDoctoFiscalItem*>(objeto.get());
    ConsultarEmLotes(
        [](const TLinhaNFS& r) {
            return r.Servico.isEmpty()
                       ? QString()
                       : ChaveItem(r.Servico, r.Participante, r.Estabelecimento, r.Contribuinte);
        },
        [](const TLinhaNFS& r) {
            return QStringLiteral("(%1,%2,%3,%4)")
                .arg(Q(r.Servico), Q(r.Participante), Q(r.Estabelecimento), Q(r.Contribuinte));
        },
        [this, item](const QString& Lista) {
            // The latest earlier item of each service, participant, establishment and taxpayer.
            TClientDataSet ds;
            // DISTINCT ON keeps the first row of each key in the given order, so the highest
            // document code wins: of documents 87 and 120, the item of 120 is kept. PostgreSQL
            // requires the ORDER BY to begin with the same key columns.
            ConexaoConsulta()->AbrirSQL(
                QStringLiteral("SELECT DISTINCT ON (i.cod_fservico, i.cod_fparticipante, "
                               "i.cod_festabelecimento, i.cod_fcontribuinte) i.* FROM "
                               "tab_fdocto_fiscal_item i JOIN (VALUES ") +
                    Lista +
                    QStringLiteral(
                        ") AS v(servico, participante, estabelecimento, contribuinte) ON "
                        "i.cod_fservico = v.servico AND i.cod_fparticipante = v.participante AND "
                        "i.cod_festabelecimento = v.estabelecimento AND i.cod_fcontribuinte = "
                        "v.contribuinte WHERE i.cnpj_licenca = ") +
                    Q(fcnpj_licenca) +
                    QStringLiteral(" ORDER BY i.cod_fservico, i.cod_fparticipante, "
                                   "i.cod_festabelecimento, i.cod_fcontribuinte, "
                                   "i.cod_fdocto_fiscal DESC"),
                ds);
            for (ds.First(); !ds.Eof(); ds.Next()) {
                item->SetFlgIntegracao(true);
                item->DataSetToAtributo(&ds);
                FUltimosItens.insert(
                    ChaveItem(ds.FieldByName(QStringLiteral("cod_fservico"))->AsString().trimmed(),
                              item->cod_fparticipante.trimmed(),
                              item->cod_festabelecimento.trimmed(),
                              item->cod_fcontribuinte.trimmed()),
                    LinhaDoItem(*item));
            }
        });
}

// Creates the two storage layouts on the first run and reuses them afterwards. What can change
// between runs (connection, tenant, date) is set again each time, and NovaExecucao starts a fresh
// run on each layout.
void TImportaExportaNFServico::PrepararGravacao() {
    if (!FLayoutDocumento) {
        FConectorGravacao = std::make_unique<TZQConector>();
        TNegocioPtr<TDoctoFiscalNFS> documento =
            TClasseNegocio::Novo<TDoctoFiscalNFS>(FConexaoServidor);
        TNegocioPtr<TClasseNegocio> item = TLayoutBase::CriarObjetoNegocio(
            &TDoctoFiscalItemNFS::staticMetaObject, FConexaoServidor);
        FLayoutDocumento = TLayoutBase::Criar<TLayOutNFSGravacao>(
            &TDoctoFiscalNFS::staticMetaObject, documento->ColunasInclusaoIntegracao());
        FLayoutItem = TLayoutBase::Criar<TLayOutNFSGravacao>(
            &TDoctoFiscalItemNFS::staticMetaObject,
            dynamic_cast<TDoctoFiscalItemNFS&>(*item).ColunasInclusaoIntegracao());
        // One transaction for both; the items point at their documents, and nothing at the
        // items: their copy waits while the documents go ahead.
        FLayoutItem->CompartilharGrupo(*FLayoutDocumento);
        FLayoutDocumento->SetAcompanharEstatisticas(true);
        FLayoutItem->SetCopiaPodeAguardar(true);
    }
    FConectorGravacao->SetConexaoServidor(FConexaoServidor);
    // The run commits every LinhasPorTransacao NFS-e itself, once their items are sent.
    FLayoutDocumento->SetLinhasPorTransacao(std::numeric_limits<int>::max());
    for (TLayOutNFSGravacao* l : {FLayoutDocumento.get(), FLayoutItem.get()}) {
        // The layouts receive a plain pointer; the connector stays owned by the importer and must
        // live as long as they use it.
        l->SetZQConector(FConectorGravacao.get());
        l->Setcnpj_licenca(fcnpj_licenca);
        l->SetDataFimMesCompetencia(FDataLog);
        l->NovaExecucao();
    }
}

// Stores the documents in file order, each followed some way behind by its item. The existing
// keys, the layouts and the template items must be ready before the loop, and the layouts before
// the template items.
void TImportaExportaNFServico::GravarDocumentos() {
    FGravarLog = true;
    CarregarDocumentosExistentes();
    PrepararGravacao();
    CarregarUltimosItens();
    TClientDataSet* ds = FLayoutDocumento->DataSetLayOut();
    const auto valor = [ds](const char* Campo, const QVariant& Valor) {
        ds->FieldByName(QString::fromLatin1(Campo))->SetValue(Valor);
    };
    // A service document has no municipality where the code is 0.
    const auto municipio = [](qint64 Codigo) {
        return Codigo == 0 ? QVariant() : QVariant(Codigo);
    };
    // An item follows its document half a copy behind, so that the copies of the two layouts
    // take turns: each is stored by the server while the lines of the other are built, instead
    // of the items' copy waiting for the documents' copy sent just before it. The items still
    // come in the file's order, each after its document, and every item of a transaction is
    // sent before its commit: a document is never committed without its item.
    const std::size_t atraso = TLayoutBase::kLinhasPorCopia / 2;
    // Points into FLinhas, so nothing may be added to or removed from that container while items
    // wait here.
    std::deque<TLinhaNFS*> semItem;
    // Sends the oldest waiting items until the given number remains: with 501 waiting,
    // gravarItens(500) sends one, and gravarItens(0) sends them all.
    const auto gravarItens = [&](std::size_t Restantes) {
        while (semItem.size() > Restantes) {
            GravarItem(*semItem.front());
            semItem.pop_front();
        }
    };
    int naTransacao = 0;
    QElapsedTimer aberta;
    aberta.start();
    int passo = 0;
    for (TLinhaNFS& r : FLinhas) {
        const QString chave = ChaveDocumento(r);
        // An NFS-e already imported is passed over, without a log row.
        if (!r.Contribuinte.isEmpty() && FDocumentos.contains(chave))
            continue;
        // The dataset serves as a one-row buffer, emptied for each note so that no column left
        // unset keeps a value of the previous one.
        ds->EmptyDataSet();
        ds->Append();
        valor("COD_FCONTRIBUINTE", r.Contribuinte);
        valor("COD_FESTABELECIMENTO", r.Estabelecimento);
        valor("COD_FDOCTO_FISCAL", r.Documento);
        valor("FLG_DOCTO_FISCAL", r.FlgDocto);
        valor("FLG_EMITENTE", r.TipoEmitente);
        valor("COD_FPARTICIPANTE", r.Participante);
        valor("COD_FMODELO", r.Modelo);
        valor("COD_FSITUACAO", r.Situacao);
        valor("NUM_DOCTO_FISCAL", r.Numero);
        // Without a valid date both columns stay null. The execution date takes the issue date,
        // the only one read for this purpose.
        if (r.Emissao.isValid()) {
            valor("DTA_DOCTO_FISCAL", r.Emissao);
            valor("DTA_ENT_SAI_EXEC_SERV", r.Emissao);
        }
        // The note has a single item, so the item's value is also the document's total.
        valor("VLR_DOCTO_FISCAL", r.VlrItem.ToDouble());
        valor("FLG_PAGTO", r.FlgPagto);
        valor("VLR_ISS", r.VlrIss.ToDouble());
        // Stored by the import: status 0.
        valor("FLG_STATUS_REG", qint64(0));
        valor("COD_FSISTEMA", r.Sistema);
        valor("CHV_ESCRITA", r.ChvEscrita);
        valor("COD_FMUNICIPIO_EST", municipio(r.MunicipioEst));
        valor("COD_FMUNICIPIO_PART", municipio(r.MunicipioPart));
        ds->Post();
        // A refused document waits in the log, its item after it.
        FLayoutDocumento->GravarLinhaDoDataSet(r.NumLinha);
        // Entering the key here makes a second copy of the note later in the same file be passed
        // over. A note already refused is left out, so its copy gets its own attempt.
        if (!FLayoutDocumento->Recusada(r.NumLinha))
            FDocumentos.insert(chave);
        semItem.push_back(&r);
        gravarItens(atraso);
        // A batch ends by number of documents or by time, whichever comes first. The time is
        // tested only after a document, so a slow one can exceed the limit. The waiting items are
        // flushed before the commit, so that documents and items become permanent together.
        if (++naTransacao >= FLinhasPorTransacao ||
            aberta.elapsed() >= kMilissegundosPorTransacaoNFS) {
            gravarItens(0);
            FLayoutDocumento->ConfirmarGravacao();
            naTransacao = 0;
            aberta.start();
        }
        if (++passo % 100 == 0)
            PassoGravacao();
    }
    // What the group still holds reaches the server and is committed.
    gravarItens(0);
    FLayoutDocumento->ConfirmarGravacao();
}

// Copies the item's properties into a list in the column order of the item layout, matching by
// lower-case name: COD_FCFOP reads cod_fcfop. A column that has no such property, like the ISS
// ones, gets an invalid QVariant and so starts out null. GravarItem relies on this order to
// address the values by position.
QVariantList TImportaExportaNFServico::LinhaDoItem(const TDoctoFiscalItem& Item) const {
    const TClientDataSet* ds = FLayoutItem->DataSetLayOut();
    QVariantList linha;
    linha.reserve(ds->FieldCount());
    for (int i = 0; i < ds->FieldCount(); ++i)
        linha << Item.property(ds->Fields(i)->FieldName().toLower().toLatin1().constData());
    return linha;
}

// Builds and sends the single item of a note. The row starts from the latest item of the same key
// when there is one, so its taxation is inherited, and otherwise from the class defaults. Amounts
// are then set from the note, and an accepted row becomes the template for the next note with that
// key.
void TImportaExportaNFServico::GravarItem(TLinhaNFS& r) {
    TClientDataSet* ds = FLayoutItem->DataSetLayOut();
    // Done for the first item only: the layout is created once, so its column positions do not
    // change between runs.
    if (FColunasItem.isEmpty()) {
        for (int i = 0; i < ds->FieldCount(); ++i)
            FColunasItem.insert(ds->Fields(i)->FieldName().toUpper(), i);
        // A new item starts from the class's own defaults.
        TNegocioPtr<TClasseNegocio> novo =
            TLayoutBase::CriarObjetoNegocio(&TDoctoFiscalItem::staticMetaObject, FConexaoServidor);
        FItemNovo = LinhaDoItem(*qobject_cast<TDoctoFiscalItem*>(novo.get()));
    }
    const QString chave = ChaveItem(r.Servico, r.Participante, r.Estabelecimento, r.Contribuinte);
    const Currency valor = r.VlrItem;
    const auto anterior = FUltimosItens.constFind(chave);
    // The item's row, column by column as the layout holds them.
    QVariantList linha = anterior != FUltimosItens.constEnd() ? anterior.value() : FItemNovo;
    // Returns a reference into the row, so it serves both to read and to assign. The name must be
    // a column of the layout: an unknown one would resolve to position 0 and overwrite the first
    // column without any error.
    const auto coluna = [this, &linha](const char* Nome) -> QVariant& {
        // Asked by the name's text, which is the same literal every item: its place is looked
        // up once.
        auto it = FColunaDoNome.constFind(Nome);
        if (it == FColunaDoNome.constEnd())
            it = FColunaDoNome.insert(Nome, FColunasItem.value(QLatin1String(Nome)));
        return linha[it.value()];
    };
    const double vlr = valor.ToDouble();
    try {
        if (anterior != FUltimosItens.constEnd()) {
            // The earlier item's taxation, CFOP, CSTs, accounts and unit carry over.
            coluna("COD_FDOCTO_FISCAL") = r.Documento;
            coluna("FLG_DOCTO_FISCAL") = r.FlgDocto;
            // A note without a product code keeps the product of the earlier item.
            if (!r.Produto.isEmpty())
                coluna("COD_FPRODUTO") = r.Produto;
            coluna("DES_COMPLEMENTAR") = QString();
            // The base is replaced only where the inherited rate is above zero; with a zero rate
            // the earlier item's base stays as it was.
            if (coluna("ALQ_PIS").toDouble() > 0)
                coluna("VLR_BASE_CALC_PIS") = vlr;
            if (coluna("ALQ_COFINS").toDouble() > 0)
                coluna("VLR_BASE_CALC_COFINS") = vlr;
        } else {
            coluna("COD_FCONTRIBUINTE") = r.Contribuinte;
            coluna("COD_FESTABELECIMENTO") = r.Estabelecimento;
            coluna("COD_FDOCTO_FISCAL") = r.Documento;
            coluna("FLG_DOCTO_FISCAL") = r.FlgDocto;
            coluna("COD_FPARTICIPANTE") = r.Participante;
            coluna("COD_FSISTEMA") = r.Sistema;
            coluna("COD_FSERVICO") = r.Servico;
            // One unit carries the whole value of the note.
            coluna("QTD_ITEM") = 1.0;
            // The service code stands in for a missing product, so the pair stored later still has
            // a product to refer to.
            coluna("COD_FPRODUTO") = r.Produto.isEmpty() ? r.Servico : r.Produto;
            coluna("DES_COMPLEMENTAR") = r.Descricao;
            coluna("UND_ITEM") = r.UndItem;
            coluna("COD_FCST_ICMS") = r.CstIcms;
            coluna("COD_FNCM") = r.Ncm;
            coluna("COD_FCFOP") = r.Cfop;
            coluna("COD_FCST_PIS") = r.CstPis;
            coluna("COD_FCST_COFINS") = r.CstCofins;
            coluna("COD_FTIPO_ATIV_ITEM") = r.TipoAtivItem;
            coluna("COD_FTIPI") = r.Tipi;
            coluna("ALQ_ICMS") = 0.0;
            coluna("ALQ_PIS") = 0.0;
            coluna("ALQ_COFINS") = 0.0;
            coluna("VLR_BASE_CALC_PIS") = vlr;
            coluna("VLR_BASE_CALC_COFINS") = vlr;
        }
        // Each note produces one item, hence the fixed number 1 in both columns.
        coluna("COD_FDOCTO_FISCAL_ITEM") = qint64(1);
        coluna("NUM_ITEM_ORIGINAL") = qint64(1);
        coluna("CHV_ESCRITA") = r.ChvEscrita;
        coluna("VLR_ITEM") = vlr;
        coluna("VLR_BASE_CALC_ICMS") = vlr;
        // These run after the branches above because they read the rate each branch left in the
        // row. An inherited PIS rate of 0.65 on a note of 1000.00 gives 6.50; a new item has zero
        // rates and so zero taxes.
        coluna("VLR_ICMS") = ValorDaAliquota(coluna("ALQ_ICMS").toDouble(), valor);
        coluna("VLR_PIS") = ValorDaAliquota(coluna("ALQ_PIS").toDouble(), valor);
        coluna("VLR_COFINS") = ValorDaAliquota(coluna("ALQ_COFINS").toDouble(), valor);
    } catch (const std::exception& e) {
        // The item goes as built so far.
        if (AoAvisar)
            AoAvisar(MensagemExcecao(e));
    }
    const QString produto = coluna("COD_FPRODUTO").toString();
    const QString servico = coluna("COD_FSERVICO").toString();
    // Copied before the adjustments below, so the template for the next note carries neither this
    // note's ISS nor the zeros turned into nulls.
    const QVariantList guardada = linha;
    // What the class writes of its own: status 0 for an imported row; an account, a credit type
    // and a relief reason of 0 are none. Then the NFS-e's ISS, which the class does not carry.
    coluna("FLG_STATUS_REG") = qint64(0);
    for (const char* c : {"COD_FPLANO_CONTAS", "COD_FTIPO_CREDITO", "FLG_MOTDESICMS"})
        if (coluna(c).toLongLong() == 0)
            coluna(c) = QVariant();
    coluna("ALQ_ISS") = r.AlqIss;
    coluna("VLR_BASE_CALC_ISS") = vlr;
    coluna("VLR_ISS") = r.VlrIss.ToDouble();
    ds->EmptyDataSet();
    ds->Append();
    // The row was built in the layout's own column order, so equal positions mean the same column.
    for (int i = 0; i < ds->FieldCount(); ++i)
        ds->Fields(i)->SetValue(linha[i]);
    ds->Post();
    FLayoutItem->GravarLinhaDoDataSet(r.NumLinha);
    // A refused item serves neither as a template for later notes nor as the source of a
    // product-service pair.
    if (FLayoutItem->Recusada(r.NumLinha))
        return;
    FUltimosItens.insert(chave, guardada);
    r.ItemGravado = true;
    r.ProdutoItem = produto;
    r.ServicoItem = servico;
}

// Uses the logged taxpayer rather than the note's own, as the stored pair does. The service is not
// part of the key, so the first service found for a product and municipality is the one stored.
QString TImportaExportaNFServico::ChavePar(const TLinhaNFS& r) const {
    // The provider's municipality: where the service is rendered.
    return QStringList{FContribuinte, QString::number(r.MunicipioPrestador), r.ProdutoItem}.join(
        QLatin1Char('|'));
}

// Looks up the pairs of accepted items only, so the ItemGravado flags must be settled first. The
// municipality and product are read back as trimmed text and joined in the order of ChavePar, or
// no stored pair would be recognised.
void TImportaExportaNFServico::CarregarParesExistentes() {
    FPares.clear();
    ConsultarEmLotes(
        [this](const TLinhaNFS& r) { return r.ItemGravado ? ChavePar(r) : QString(); },
        [](const TLinhaNFS& r) {
            return QStringLiteral("(%1::numeric,%2)")
                .arg(QString::number(r.MunicipioPrestador), Q(r.ProdutoItem));
        },
        [this](const QString& Lista) {
            TClientDataSet ds;
            ConexaoConsulta()->AbrirSQL(
                QStringLiteral(
                    "SELECT p.cod_fmunicipio, p.cod_fproduto FROM tab_fproduto_servico p "
                    "JOIN (VALUES ") +
                    Lista +
                    QStringLiteral(
                        ") AS v(municipio, produto) ON p.cod_fmunicipio = v.municipio AND "
                        "p.cod_fproduto = v.produto WHERE p.cod_fcontribuinte = ") +
                    Q(FContribuinte),
                ds);
            for (ds.First(); !ds.Eof(); ds.Next())
                FPares.insert(QStringList{FContribuinte, ds.Fields(0)->AsString().trimmed(),
                                          ds.Fields(1)->AsString().trimmed()}
                                  .join(QLatin1Char('|')));
        });
}

// Must follow GravarDocumentos, whose last commit has sent all the rows: only then is each refusal
// known and the flag reliable. The pairs all go into one transaction, which Gravar commits, so a
// failure that ends the run loses them but not the documents.
void TImportaExportaNFServico::GravarProdutosServicos() {
    // An item the server refused when its group was sent has no pair.
    for (TLinhaNFS& r : FLinhas)
        if (r.ItemGravado && FLayoutItem->Recusada(r.NumLinha))
            r.ItemGravado = false;
    CarregarParesExistentes();
    TConexaoServidor* c = FConexaoServidor;
    if (!c->InTransaction())
        c->StartTransaction();
    for (TLinhaNFS& r : FLinhas)
        if (r.ItemGravado)
            GravarProdutoServico(r, r.ProdutoItem, r.ServicoItem);
}

void TImportaExportaNFServico::GravarProdutoServico(TLinhaNFS& r, const QString& Produto,
                                                    const QString& Servico) {
    // A pair already stored, or stored by an earlier NFS-e of the file, is passed over.
    const QString chave = ChavePar(r);
    if (FPares.contains(chave))
        return;
    // The key is entered before the insert, so a refused pair is not tried again for each later
    // note and is logged once per run.
    FPares.insert(chave);
    TNegocioPtr<TProduto_Servico> par = TClasseNegocio::Novo<TProduto_Servico>(FConexaoServidor);
    par->SetMemoriaEscrita(FMemoriaEscrita);
    par->SetFlgIntegracao(true);
    par->SetFlgControlaTransacao(false);
    par->cod_fcontribuinte = FContribuinte;
    par->cod_fmunicipio = r.MunicipioPrestador;
    par->cod_fproduto = Produto;
    par->cod_fservico = Servico;
    par->cod_fitem_lei = QStringLiteral(" ");
    par->Setcnpj_licenca(fcnpj_licenca);
    par->Setlog_data(FDataLog);
    par->Setlog_linha_arquivo(r.NumLinha);
    // A refusal by the class is logged and the loop goes on to the next note; any other exception
    // is raised again by Rejeitar and ends the run.
    try {
        par->Incluir();
    } catch (const std::exception& e) {
        Rejeitar(par.get(), e, r.NumLinha);
    }
}
