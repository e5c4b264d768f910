/*
 * Imports an EFD ICMS/IPI file into the database in two stages. ProcessarLinha sorts the lines by
 * record type into in-memory datasets, or into FRateioFcp and FAjustes, and marks child rows with
 * the line number of their parent. ImportarArquivo then runs the passes: registers, invoices and
 * items go through Percorrer, which fills a business object from a row, inserts it and logs a
 * refusal without stopping. Later passes lean on what earlier ones leave, such as participant
 * keys, unit spellings and shared FCP amounts. Coupon data is walked as linked master and detail
 * datasets.
 */
#include "U_ImportarDadosSPEDIcms.h"

#include <QCoreApplication>
#include <QDate>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DataSource.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalAjIcms.h"
#include "U_DoctoFiscalItem.h"
#include "U_ECF.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_LayOutSPEDBloco0.h"
#include "U_LayOutSPEDBlocoC.h"
#include "U_LayOutSPEDBlocoCEcf.h"
#include "U_MovtoECF.h"
#include "U_ObservacaoFiscal.h"
#include "U_OutrasIcmsItem.h"
#include "U_Participante.h"
#include "U_Produto.h"
#include "U_ReducaoZ.h"
#include "U_UndMedida.h"
#include "U_VorstalException.h"

namespace {

// The two fields that tie rows together: ProcessarLinha writes a row's own line number into the
// first and its parent's into the second, and VincularDataSetsECF uses the pair as the master and
// detail fields.
const QString kChaveLinha = QStringLiteral("ID_INTEG_REVERSA");
const QString kChavePai = QStringLiteral("ID_INTEG_REVERSA_PAI");
// Serves twice: as the NCM of the second insert in ImportarProdutos and as the NCM of a coupon
// item whose product the file does not declare.
const QString kNCMSemTIPI = QStringLiteral("77000000");
const QString kSemCodigoBarras = QStringLiteral("00000000000000");

QString Texto(TClientDataSet& ds, const char* Campo) {
    return ds.FieldByName(QString::fromLatin1(Campo))->AsString();
}

// A null field counts as zero, so a caller cannot tell a missing amount from one written as zero.
Currency Valor(TClientDataSet& ds, const char* Campo) {
    const TField* f = ds.FieldByName(QString::fromLatin1(Campo));
    return f->IsNull() ? Currency() : f->AsCurrency();
}

// Reads codes leniently: null, empty text and text that is no whole number give 0, while " 12 "
// gives 12. Where a wrong number must refuse the row, InteiroObrigatorio is used instead.
qint64 Inteiro(TClientDataSet& ds, const char* Campo) {
    const TField* f = ds.FieldByName(QString::fromLatin1(Campo));
    if (f->IsNull())
        return 0;
    if (f->IsInteger())
        return f->AsInteger();
    bool ok = false;
    const qint64 n = f->AsString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// A text field read as a whole number: an empty or other value makes the row fail.
qint64 InteiroObrigatorio(TClientDataSet& ds, const char* Campo) {
    // The trimmed text goes into the message too, so a value such as "12A" can be recognised in
    // the log. The exception ends the filling of this row and is caught by the loop that walks the
    // rows.
    const QString v = Texto(ds, Campo).trimmed();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw EVorstalError(QStringLiteral("O campo %1 não contém um número inteiro válido: "
                                           "\"%2\".")
                                .arg(QString::fromLatin1(Campo), v));
    return n;
}

// A date written DDMMYYYY, its leading zero possibly missing; null when it is not a date.
QDate DataArquivo(const QString& Valor) {
    const QString v = Valor.trimmed();
    if (v.isEmpty())
        return QDate();
    // "5012024" is padded to "05012024" and read as 5 January 2024. Text longer than eight
    // characters is left as it is and, like an impossible day or month, gives an invalid date.
    return QDate::fromString(v.rightJustified(8, QLatin1Char('0')), QStringLiteral("ddMMyyyy"));
}

// The bookkeeping period of a date: YYYYMM, 0 without a date.
qint64 EscritaDe(const QDate& Data) {
    // A date in March 2024 gives 2024 * 100 + 3 = 202403. The product is made in 64 bits because
    // the result is stored as qint64.
    return Data.isValid() ? qint64(Data.year()) * 100 + Data.month() : 0;
}

QString Prefixo(const QString& Codigo, qint64 n) {
    return Codigo + QStringLiteral(" - ") + QString::number(n);
}

// Wraps an amount in the QVariant that SetarValorAtributo takes, keeping it a Currency instead of
// turning it into a double.
QVariant V(const Currency& c) {
    return QVariant::fromValue(c);
}

}  // namespace

// Marks the rows this import stores. PrepararObjeto writes it, and AcertarOutrasDasNotas and
// RecusarDocumentosIncompletos put it in their where clauses, so that they leave the documents of
// other systems alone. Changing it would cut off the rows stored under the old value.
const QString TImportarDadosSPEDIcms::CodSistema = QStringLiteral("TARQUELO01");

TImportarDadosSPEDIcms::TImportarDadosSPEDIcms(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent),
      fDS_MRCaixa(new TDataSource(this)),
      fDS_MR(new TDataSource(this)),
      fDS_MRImpostos(new TDataSource(this)),
      FDS_Cupom(new TDataSource(this)),
      FDS_ItemCupom(new TDataSource(this)) {}

// The data sources are children of this object, which Qt deletes in the base destructor, after the
// layout members are gone. Unlinking first keeps sources and datasets from pointing at each other
// during that time.
TImportarDadosSPEDIcms::~TImportarDadosSPEDIcms() {
    VincularDataSetsECF(false);
}

QString TImportarDadosSPEDIcms::SQLVersoesLayout() {
    // The first letter of the EFD ICMS/IPI code ("II") covers its file kinds.
    return QStringLiteral(
        "select cod_fversao, num_versao, des_layout, dta_ini, dta_fim from tab_fversao "
        "where cod_farquivo like 'I%' order by num_versao");
}

// Picks the first identifier that is not blank: CNPJ, then CPF, then the file's own code. The
// result is trimmed, and it is empty when the three are blank. ImportarArquivo and the participant
// pass both use it, so that a participant gets the same key in each.
QString TImportarDadosSPEDIcms::ChaveParticipante(const QString& CNPJ, const QString& CPF,
                                                  const QString& CodPart) {
    if (!CNPJ.trimmed().isEmpty())
        return CNPJ.trimmed();
    if (!CPF.trimmed().isEmpty())
        return CPF.trimmed();
    return CodPart.trimmed();
}

void TImportarDadosSPEDIcms::CriarLayouts() {
    // Made anew for every run: the rows and the version are the run's own.
    VincularDataSetsECF(false);
    // Deduces the layout class from the smart pointer it is given, so one lambda serves the eleven
    // layouts. The assignment drops the layout of the previous run with its rows, which is why the
    // ECF links are undone before it.
    auto criar = [this](auto& Layout) {
        using T = typename std::remove_reference_t<decltype(Layout)>::element_type;
        Layout = TLayoutBase::Criar<T>(tpsIcmsIpi, fVersao);
        Layout->SetTipoSeparadorCampos(QStringLiteral("|"));
        Layout->SetTipoInicializadorLinha(QStringLiteral("|"));
        Layout->SetTipoFinalizadorLinha(QStringLiteral("|"));
        Layout->Setcnpj_licenca(fcnpj_licenca);
    };
    criar(fLayoutContribuinte);
    criar(fLayoutParticipante);
    criar(fLayoutUnidades);
    criar(fLayoutProdutos);
    criar(fLayoutNotasFiscais);
    criar(fLayoutNotasFiscaisItens);
    criar(fLayoutMRCaixa);
    criar(fLayoutMRResumo);
    criar(fLayoutMRImpostos);
    criar(fLayoutCupom);
    criar(fLayoutCupomItem);
    // The reading state goes with the layouts: a parent line number left from an earlier run would
    // tie the first child rows of the new file to a line that is not in it. The position lists
    // have to start empty too, since they are read by row index.
    fUltimoCabNotaFiscal.clear();
    FRateioFcp.Limpar();
    FAjustes.Limpar();
    FObservacoes.clear();
    fUltimoMRCaixa.clear();
    fUltimoMR.clear();
    fUltimoCupom.clear();
    FChavesParticipantes.clear();
    FContasAvisadas.clear();
    FProdutosForaDoCampo.clear();
    FLinhasItens.clear();
}

// Reads the whole file into the datasets before a row is stored, so an exception while reading
// leaves nothing of the passes below in the database. The passes then run in a fixed order, as
// later ones use the keys and amounts of earlier ones.
void TImportarDadosSPEDIcms::ImportarArquivo() {
    CriarLayouts();
    FHoraInicioProcessamento = QDateTime::currentDateTime();
    FHoraFinalProcessamento = QDateTime();
    FTempoProcessamento = 0;
    // Runs on the normal end and on an exception alike, so the final time and the elapsed time are
    // set even when the import is broken off.
    struct TFim {
        TImportarDadosSPEDIcms* i;
        ~TFim() {
            i->FHoraFinalProcessamento = QDateTime::currentDateTime();
            i->AtualizarTempo();
        }
    } fim{this};
    // The file's rows are stored under the logged taxpayer: it must be the logged tenant's.
    if (FConexaoServidor != nullptr)
        ConferirContribuinteDaLicenca(FConexaoServidor, fcod_fcontribuinte);
    TImportaExportaBase::ImportarArquivo();
    // A first map from the file's participant codes to keys, made from the file alone.
    // ImportarParticipantes replaces an entry when the register gives another key; an entry it
    // does not replace keeps this one.
    TClientDataSet& part = *fLayoutParticipante->DataSetLayOut();
    for (part.First(); !part.Eof(); part.Next())
        FChavesParticipantes.insert(
            Texto(part, "COD_PART").trimmed(),
            ChaveParticipante(Texto(part, "CNPJ"), Texto(part, "CPF"), Texto(part, "COD_PART")));
    // Maps the upper-case form of a unit to its spelling in the file, which UnidadeDoArquivo looks
    // up. When two rows differ in case alone, the later spelling stays.
    FUnidades.clear();
    TClientDataSet& unidades = *fLayoutUnidades->DataSetLayOut();
    for (unidades.First(); !unidades.Eof(); unidades.Next()) {
        const QString unidade = Texto(unidades, "UNID").trimmed();
        FUnidades.insert(unidade.toUpper(), unidade);
    }
    // Participants go first because the invoices take their keys from FChavesParticipantes. The
    // funds are shared before the invoices, as PreencherNota subtracts them from the header
    // amounts. The adjustment of the exempt and other values waits until the items are stored.
    ImportarParticipantes();
    ImportarUnidadesMedida();
    ImportarProdutos();
    RatearFcpDosItens();
    ImportarNotasFiscais();
    ImportarItensNotasFiscais();
    AcertarOutrasDasNotas();
    ImportarMovimentoECF();
}

// Runs the statement of OutrasIcmsItem over the imported invoices once their items are stored. The
// document keys are the C100 line numbers, so the filter also names taxpayer, establishment and
// system, without which the same numbers could match documents from elsewhere.
void TImportarDadosSPEDIcms::AcertarOutrasDasNotas() {
    if (FConexaoServidor == nullptr)
        return;
    TClientDataSet& notas = *fLayoutNotasFiscais->DataSetLayOut();
    QStringList chaves;
    // Sends the collected keys as one statement and empties the list for the next batch. The empty
    // check keeps an "in ()" without values from being sent, which happens when there are no
    // invoices or their number is an exact multiple of 1000.
    const auto acertar = [&] {
        if (chaves.isEmpty())
            return;
        FConexaoServidor->ExecutarSQL(OutrasIcmsItem::Acertar(
            QStringLiteral("d.cod_fcontribuinte = %1 and d.cod_festabelecimento = %2 and "
                           "d.cod_fsistema = %3 and d.flg_docto_fiscal = '2' and "
                           "d.cod_fdocto_fiscal in (%4)")
                .arg(TConexaoServidor::Texto(fcod_fcontribuinte),
                     TConexaoServidor::Texto(Campo0000("CNPJ")),
                     TConexaoServidor::Texto(CodSistema), chaves.join(QLatin1Char(','))),
            QStringLiteral("d")));
        chaves.clear();
    };
    // A transaction that is already open belongs to the caller: it is neither committed nor rolled
    // back here, and the exception is passed on so that the caller can decide.
    const bool propria = !FConexaoServidor->InTransaction();
    if (propria)
        FConexaoServidor->StartTransaction();
    try {
        for (notas.First(); !notas.Eof(); notas.Next()) {
            // The key is parsed and written back as a number, so the list holds digits alone and
            // can go into the SQL without quoting. A row whose key is no number is passed over.
            bool numero = false;
            const qint64 chave = Texto(notas, "ID_INTEG_REVERSA").toLongLong(&numero);
            if (numero)
                chaves << QString::number(chave);
            // Limits the "in" list: 2500 invoices are sent as 1000, 1000 and, by the call after
            // the loop, 500.
            if (chaves.size() == 1000)
                acertar();
        }
        acertar();
    } catch (...) {
        if (propria && FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        throw;
    }
    if (propria)
        FConexaoServidor->CommitTransaction();
}

// Checks the result of the reading after the base class has done its own part. Without a 0000 row
// ProcessarLinha has skipped the other records as well, so the message names the header and not an
// empty file.
void TImportarDadosSPEDIcms::FinalizarImportacao() {
    TImportaExportaBase::FinalizarImportacao();
    if (fLayoutContribuinte->DataSetLayOut()->RecordCount() == 0)
        throw EVorstalError(
            QStringLiteral("O arquivo não é um arquivo da EFD ICMS/IPI: não tem o registro 0000."));
    // A header with none of the records the import takes is refused as an empty file is.
    RecusarSemRegistros();
}

void TImportarDadosSPEDIcms::AtualizarTempo() {
    if (FHoraInicioProcessamento.isValid())
        FTempoProcessamento = FHoraInicioProcessamento.msecsTo(QDateTime::currentDateTime());
}

// Called after each row so that the window stays alive during a long import. Event handlers run
// inside this call, in the middle of a pass, so they must not start another import or touch the
// datasets being walked. Without an application object the events are left out.
void TImportarDadosSPEDIcms::RodarEventos() {
    AtualizarTempo();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Both targets are optional pointers to the caller's texts. The percentage is a whole number cut
// downwards: row 50 of 200 gives "25", and 2 of 3 gives "66". A total of zero gives "0" instead of
// a division by zero.
void TImportarDadosSPEDIcms::Progresso(const QString& Texto, qint64 Parte, qint64 Total) {
    if (PontoProcessamento)
        *PontoProcessamento = Texto;
    if (PercProcessamento)
        *PercProcessamento = QString::number(Total > 0 ? Parte * 100 / Total : 0);
}

// Writes into the dataset's current row. It has to follow ImportarLinha directly, while the row
// just added is still the current one; a move of the cursor in between would mark another row.
void TImportarDadosSPEDIcms::MarcarChave(TLayOutSPED& Layout, const char* Campo,
                                         const QString& Valor) {
    TClientDataSet& ds = *Layout.DataSetLayOut();
    ds.Edit();
    ds.FieldByName(QString::fromLatin1(Campo))->SetAsString(Valor);
    ds.Post();
}

// Reads a field of the first 0000 row and returns an empty text when there is none. It moves the
// cursor of the header dataset, which matters to code that would walk that dataset itself.
QString TImportarDadosSPEDIcms::Campo0000(const char* Campo) const {
    TClientDataSet& ds = *fLayoutContribuinte->DataSetLayOut();
    if (ds.RecordCount() == 0)
        return QString();
    ds.First();
    return Texto(ds, Campo);
}

// Takes one line of the file and depends on those before it: the fUltimo members hold the line
// number of the parent record that following child lines belong to, and an empty one means that
// the children are skipped. The lines therefore have to come in file order.
void TImportarDadosSPEDIcms::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    // In "|C100|0|1|" the mark is at position 0 and the code fills positions 1 to 4.
    const QString codigo = Linha.mid(1, 4);
    const QString n = QString::number(NumLinha);
    const QString total = QString::number(fTotalLinhasArquivo);
    // Every record the import takes goes through its step; each but the header counts.
    const auto passo = [&](const char* prefixo) {
        Progresso(QString::fromUtf8(prefixo) + n + QStringLiteral("/") + total, NumLinha,
                  fTotalLinhasArquivo);
        if (codigo != QLatin1String("0000"))
            ContarRegistro();
    };
    Progresso(Prefixo(codigo, NumLinha), NumLinha, fTotalLinhasArquivo);
    AtualizarTempo();
    if (codigo == QLatin1String("0000")) {
        passo("0000 - Carregando Dados do Estabelecimento... Linha: - ");
        fLayoutContribuinte->ImportarLinha(Linha, int(NumLinha));
    }
    if (fLayoutContribuinte->DataSetLayOut()->RecordCount() == 0)
        return;  // records before the header are read past
    const QString cnpj = Campo0000("CNPJ");
    // The comparison leaves out the last six characters, so of a 14-digit CNPJ the first eight
    // count: a file of another establishment of the same company is accepted. The check runs on
    // the header line itself and again on the lines after it.
    if (cnpj.left(cnpj.size() - 6) != fcod_fcontribuinte.left(fcod_fcontribuinte.size() - 6))
        throw EVorstalException(
            QStringLiteral("Arquivo de SPED não pertence ao Conbtribuinte Logado."));

    if (codigo == QLatin1String("0150")) {
        passo("0150 - Participantes... Linha: - ");
        fLayoutParticipante->ImportarLinha(Linha, int(NumLinha));
    } else if (codigo == QLatin1String("0190")) {
        passo("0190 - Unidades Medida... Linha: - ");
        fLayoutUnidades->ImportarLinha(Linha, int(NumLinha));
    } else if (codigo == QLatin1String("0200")) {
        passo("0200 - Produtos... Linha: - ");
        fLayoutProdutos->ImportarLinha(Linha, int(NumLinha));
        const QString fora = fLayoutProdutos->ForaDoCampo();
        // One entry per 0200 line, an empty text when nothing was too long. The product pass reads
        // the list by row position, so leaving out the empty entries would hand a message to the
        // wrong product.
        FProdutosForaDoCampo << (fora.isEmpty()
                                     ? QString()
                                     : QStringLiteral("Linha %1: ").arg(NumLinha) + fora);
    } else if (codigo == QLatin1String("0460")) {
        // Goes without passo, so the observation texts do not add to the count of imported
        // records.
        FAjustes.Ler0460(Linha);
    } else if (codigo == QLatin1String("C100")) {
        // Only entries issued by third parties: IND_OPER "0" and IND_EMIT "1".
        if (Linha.mid(6, 1) == QLatin1String("0") && Linha.mid(8, 1) == QLatin1String("1")) {
            // The two tests before this read single characters: in "|C100|0|1|" position 6 holds
            // IND_OPER and position 8 holds IND_EMIT. The line number becomes the document's key
            // in the dataset, in the FCP shares, in the adjustments and in the database.
            passo("C100 - Notas Fiscais ... Linha: - ");
            fLayoutNotasFiscais->ImportarLinha(Linha, int(NumLinha));
            MarcarChave(*fLayoutNotasFiscais, "ID_INTEG_REVERSA", n);
            fUltimoCabNotaFiscal = n;
        } else {
            // Without this the items, totals and adjustments of an invoice that is not taken would
            // be filed under the last one that was.
            fUltimoCabNotaFiscal.clear();
        }
    } else if (codigo == QLatin1String("C170")) {
        if (!fUltimoCabNotaFiscal.isEmpty()) {
            passo("C170 - Itens de Notas Fiscais ... Linha: - ");
            fLayoutNotasFiscaisItens->ImportarLinha(Linha, int(NumLinha));
            MarcarChave(*fLayoutNotasFiscaisItens, "ID_INTEG_REVERSA_PAI", fUltimoCabNotaFiscal);
            // Remembers the file line by item position, in step with the rows of the item dataset;
            // the message about a refused item finds its line here.
            FLinhasItens << NumLinha;
        }
    } else if (codigo == QLatin1String("C190")) {
        if (!fUltimoCabNotaFiscal.isEmpty())
            FRateioFcp.LerC190(fUltimoCabNotaFiscal, Linha, NumLinha);
    } else if (codigo == QLatin1String("C191")) {
        if (!fUltimoCabNotaFiscal.isEmpty())
            FRateioFcp.LerC191(fUltimoCabNotaFiscal, Linha, NumLinha);
    } else if (codigo == QLatin1String("C195")) {
        if (!fUltimoCabNotaFiscal.isEmpty())
            FAjustes.LerC195(fUltimoCabNotaFiscal, Linha, NumLinha);
    } else if (codigo == QLatin1String("C197")) {
        if (!fUltimoCabNotaFiscal.isEmpty()) {
            passo("C197 - Ajustes de Notas Fiscais ... Linha: - ");
            FAjustes.LerC197(fUltimoCabNotaFiscal, Linha, NumLinha);
        }
    } else if (codigo == QLatin1String("C400")) {
        passo("C400 - Informações dos Caixa ECF... Linha: - ");
        fLayoutMRCaixa->ImportarLinha(Linha, int(NumLinha));
        // Makes this line the parent of the C405 lines that follow, until the next C400 replaces
        // it.
        MarcarChave(*fLayoutMRCaixa, "ID_INTEG_REVERSA", n);
        fUltimoMRCaixa = n;
    } else if (codigo == QLatin1String("C405")) {
        if (!fUltimoMRCaixa.isEmpty()) {
            passo("C405 - Mapa Resumo (Cabeçalho)... Linha: - ");
            fLayoutMRResumo->ImportarLinha(Linha, int(NumLinha));
            // A summary row needs both marks: the first ties it to its register, the second lets
            // its C420 and C460 rows be tied to it.
            MarcarChave(*fLayoutMRResumo, "ID_INTEG_REVERSA_PAI", fUltimoMRCaixa);
            MarcarChave(*fLayoutMRResumo, "ID_INTEG_REVERSA", n);
            fUltimoMR = n;
        }
    } else if (codigo == QLatin1String("C420")) {
        if (!fUltimoMR.isEmpty()) {
            passo("C420 - Mapa Resumo (Taxas) ... Linha: - ");
            fLayoutMRImpostos->ImportarLinha(Linha, int(NumLinha));
            MarcarChave(*fLayoutMRImpostos, "ID_INTEG_REVERSA_PAI", fUltimoMR);
        }
    } else if (codigo == QLatin1String("C460")) {
        if (!fUltimoMRCaixa.isEmpty()) {
            passo("C460 - Cupom Fiscal ... Linha: - ");
            fLayoutCupom->ImportarLinha(Linha, int(NumLinha));
            MarcarChave(*fLayoutCupom, "ID_INTEG_REVERSA_PAI", fUltimoMR);
            MarcarChave(*fLayoutCupom, "ID_INTEG_REVERSA", n);
            fUltimoCupom = n;
        }
    } else if (codigo == QLatin1String("C470")) {
        if (!fUltimoCupom.isEmpty()) {
            passo("C470 -Item do Cupom ... Linha: - ");
            fLayoutCupomItem->ImportarLinha(Linha, int(NumLinha));
            // Receipt items carry just the parent mark, as no record that is read hangs below
            // them.
            MarcarChave(*fLayoutCupomItem, "ID_INTEG_REVERSA_PAI", fUltimoCupom);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The passes

void TImportarDadosSPEDIcms::PrepararObjeto(TClasseNegocio& Objeto) {
    // One object serves many rows, so the log data of the row before has to be wiped before the
    // next is filled. The taxpayer and the licence are set again for the same reason. Callers run
    // this before filling the object, and again for an object made just to carry a log entry.
    Objeto.Setlog_data(TDateTime());
    Objeto.Setlog_msg(QString());
    Objeto.Setlog_id(0);
    Objeto.Setlog_linha_arquivo(0);
    Objeto.SetIsLogIntegracao(false);
    Objeto.SetFlgControlaTransacao(true);
    Objeto.SetFlgIntegracao(true);
    Objeto.Setcnpj_licenca(fcnpj_licenca);
    Objeto.SetarValorAtributo(QStringLiteral("cod_fcontribuinte"), fcod_fcontribuinte);
    // Not every business class has this attribute; the check keeps the method usable for those
    // without it.
    if (Objeto.AtributoExiste(QStringLiteral("cod_fsistema")))
        Objeto.SetarValorAtributo(QStringLiteral("cod_fsistema"), CodSistema);
}

// Writes the refusal to the log of the object's own table, with the values the object holds at
// that moment, so it has to be called before the object is replaced. If that log cannot be
// written, both messages go to the general log; a failure there is swallowed, so that logging does
// not stop the import.
void TImportarDadosSPEDIcms::RegistrarFalha(TClasseNegocio& Objeto, const QString& Mensagem) {
    try {
        Objeto.Setlog_data(TDateTime::FromQDate(FConexaoServidor->PegarDataServidorBD()));
        Objeto.Setlog_msg(Mensagem);
        Objeto.Setlog_id(Objeto.PegarProximoSequencialLog());
        Objeto.IncluirLog();
    } catch (const std::exception& e) {
        try {
            GravarLog(tlErro,
                      QStringLiteral("[") + Objeto.PegarNomeTabelaSQL() +
                          QStringLiteral("] Log de integração não gravado: ") + MensagemExcecao(e) +
                          QStringLiteral(" | ") + Mensagem,
                      true);
        } catch (...) {
        }
    }
}

// The loop shared by the passes over registers, invoices and items. The step supplies the factory,
// the filling and, if wanted, its own insert, refusal handler and log line. The callbacks take no
// row: they read the dataset's current one, so they must not move its cursor. A row that fails is
// logged and the loop goes on with the next.
void TImportarDadosSPEDIcms::Percorrer(const TPasso& Passo) {
    TClientDataSet& ds = *Passo.Layout->DataSetLayOut();
    const qint64 total = ds.RecordCount();
    ds.DisableControls();
    // Switches the controls back on when the loop is left by an exception too, for instance one
    // thrown by the factory.
    struct TReabilitar {
        TClientDataSet& ds;
        ~TReabilitar() { ds.EnableControls(); }
    } reabilitar{ds};
    TNegocioPtr<TClasseNegocio> objeto = Passo.Criar();
    qint64 linha = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ++linha;
        const QString passo =
            Passo.Prefixo + QString::number(linha) + QStringLiteral("/") + QString::number(total);
        if (!Passo.ProgressoDepois)
            Progresso(passo, linha, total);
        PrepararObjeto(*objeto);
        try {
            Passo.Preencher(*objeto);
            if (Passo.Incluir)
                Passo.Incluir(*objeto);
            else
                objeto->Incluir();
        } catch (const std::exception& e) {
            // The text is taken once and handed to the table log, the refusal handler and the log
            // line, so that the three agree.
            const QString mensagem = MensagemExcecao(e);
            RegistrarFalha(*objeto, mensagem);
            // Runs while the refused row is still current, which lets the handler read its fields.
            if (Passo.Recusada)
                Passo.Recusada(mensagem);
            // The refused object may be half filled or left in a failed state; a new one keeps
            // that from reaching the next row.
            objeto = Passo.Criar();
            // A step without this callback gets no line in the general log from here. A failure to
            // write the line is ignored, as the row is already in the table log.
            if (Passo.LinhaLog)
                try {
                    GravarLog(tlErro, Passo.LinhaLog(mensagem), true);
                } catch (...) {
                }
        }
        if (Passo.ProgressoDepois)
            Progresso(passo, linha, total);
        RodarEventos();
    }
}

// Stores the 0150 rows and learns the key under which each participant is registered. The lambdas
// hold references to the dataset and to this object, which is sound because Percorrer runs them
// before this method returns.
void TImportarDadosSPEDIcms::ImportarParticipantes() {
    TClientDataSet& ds = *fLayoutParticipante->DataSetLayOut();
    TPasso p;
    p.Layout = fLayoutParticipante.get();
    p.Prefixo = QStringLiteral("0150 - Incluindo Participante  - ");
    p.ProgressoDepois = true;
    p.Criar = [this] {
        return TNegocioPtr<TClasseNegocio>(TClasseNegocio::Novo<TParticipante>(FConexaoServidor));
    };
    p.Preencher = [&ds](TClasseNegocio& o) {
        const auto set = [&o](const char* nome, const QVariant& v) {
            o.SetarValorAtributo(QString::fromLatin1(nome), v);
        };
        set("cod_fparticipante",
            ChaveParticipante(Texto(ds, "CNPJ"), Texto(ds, "CPF"), Texto(ds, "COD_PART")));
        set("nom_participante", Texto(ds, "NOME"));
        set("cod_fpais", Inteiro(ds, "COD_PAIS"));
        set("num_ie_participante", Texto(ds, "IE"));
        set("cod_fmunicipio", Inteiro(ds, "COD_MUN"));
        set("num_suframa_participante", Texto(ds, "SUFRAMA"));
        set("end_logr_participante", Texto(ds, "END"));
        set("end_num_participante", Texto(ds, "NUM"));
        set("end_compl_participante", Texto(ds, "COMPL"));
        set("end_bairro_participante", Texto(ds, "BAIRRO"));
    };
    // The register may complete the key (a foreigner's code is padded): the invoices refer to
    // the participant by the key it is stored under, also when it is already registered.
    p.Incluir = [this, &ds](TClasseNegocio& o) {
        // Reads the key back from the object after the insert, since it may differ from the one
        // set in Preencher. An empty key is not remembered, so that the entry made from the file
        // in ImportarArquivo stays.
        const auto lembrar = [&] {
            const QString chave =
                o.RetornaValorAtributo(QStringLiteral("cod_fparticipante")).toString();
            if (!chave.isEmpty())
                FChavesParticipantes.insert(Texto(ds, "COD_PART").trimmed(), chave);
        };
        try {
            o.Incluir();
        } catch (...) {
            // A participant that is already registered refuses the insert, yet its completed key
            // is still needed by the invoices. The exception goes on afterwards so that Percorrer
            // logs the row.
            lembrar();
            throw;
        }
        lembrar();
    };
    p.LinhaLog = [&ds](const QString& m) {
        return QStringLiteral("Erro de Integração de Participantes CNPJ: ") +
               ChaveParticipante(Texto(ds, "CNPJ"), Texto(ds, "CPF"), Texto(ds, "COD_PART")) +
               QStringLiteral("   Erro: ") + m;
    };
    Percorrer(p);
}

// Stores the units as the 0190 rows spell them. Products and items use the same spelling through
// UnidadeDoArquivo, so a unit has to be stored before them and unchanged in case.
void TImportarDadosSPEDIcms::ImportarUnidadesMedida() {
    TClientDataSet& ds = *fLayoutUnidades->DataSetLayOut();
    TPasso p;
    p.Layout = fLayoutUnidades.get();
    p.Prefixo = QStringLiteral("0190 - Incluindo Unidade Medida  - ");
    p.Criar = [this] {
        return TNegocioPtr<TClasseNegocio>(TClasseNegocio::Novo<TUndMedida>(FConexaoServidor));
    };
    p.Preencher = [&ds](TClasseNegocio& o) {
        o.SetarValorAtributo(QStringLiteral("cod_fUnidade"), Texto(ds, "UNID"));
        o.SetarValorAtributo(QStringLiteral("Des_Unidade"), Texto(ds, "DESCR"));
    };
    p.LinhaLog = [&ds](const QString& m) {
        return QStringLiteral("Erro de Integração de Unidades de Medida - Unidade: ") +
               Texto(ds, "DESCR") + QStringLiteral("   Erro: ") + m;
    };
    Percorrer(p);
}

void TImportarDadosSPEDIcms::ImportarProdutos() {
    TClientDataSet& ds = *fLayoutProdutos->DataSetLayOut();
    // Kept as a separate lambda because the product pass writes its log line from inside Incluir,
    // at the first failure. Setting it as the step's LinhaLog as well would log a product that
    // fails twice a second time.
    const auto linhaLog = [&ds](const QString& m) {
        return QStringLiteral("Erro de Integração de Produtos - Produto: ") +
               Texto(ds, "COD_ITEM") + QStringLiteral(" - ") + Texto(ds, "COD_BARRA") +
               QStringLiteral(" - ") + Texto(ds, "DESCR_ITEM") + QStringLiteral("   Erro: ") + m;
    };
    TPasso p;
    p.Layout = fLayoutProdutos.get();
    p.Prefixo = QStringLiteral("0200 - Incluindo Produto  - ");
    p.ProgressoDepois = true;
    p.Criar = [this] {
        return TNegocioPtr<TClasseNegocio>(TClasseNegocio::Novo<TProduto>(FConexaoServidor));
    };
    // Counts the rows beside the dataset cursor. Preencher holds it by reference, so it has to
    // live until Percorrer returns.
    qsizetype linha = 0;
    p.Preencher = [this, &ds, &linha](TClasseNegocio& o) {
        const auto set = [&o](const char* nome, const QVariant& v) {
            o.SetarValorAtributo(QString::fromLatin1(nome), v);
        };
        // The counter moves on at the top of the lambda, before a later statement can throw, so a
        // refused product does not shift the messages of those after it.
        const QString fora = FProdutosForaDoCampo.value(linha++);
        set("flg_validar_gtin", fflg_validar_gtin);
        set("cod_fproduto", Texto(ds, "COD_ITEM"));
        set("des_produto", Texto(ds, "DESCR_ITEM"));
        set("cod_barras", Texto(ds, "COD_BARRA"));
        set("cod_anterior", Texto(ds, "COD_ANT_ITEM"));
        set("und_produto", UnidadeDoArquivo(Texto(ds, "UNID_INV")));
        set("cod_ftipo_ativ_item", Inteiro(ds, "TIPO_ITEM"));
        set("cod_fncm", Texto(ds, "COD_NCM"));
        set("cod_ftipi", Inteiro(ds, "EX_IPI"));
        set("cod_fgenero", Inteiro(ds, "COD_GEN"));
        set("cod_ftp_servico", Inteiro(ds, "COD_LST"));
        set("alq_icms", V(Valor(ds, "ALIQ_ICMS")));
        set("emb_produto", 1.0);
        set("flg_status_reg", qint64(0));
        set("alq_ipi", 0.0);
        set("alq_rb_icms", 0.0);
        set("vlr_bc_icms_st", 0.0);
        // A text the file gives longer than its field is never stored cut.
        if (!fora.isEmpty())
            throw EVorstalError(fora);
    };
    // A second try at once: an NCM/EX pair missing from the TIPI table becomes the register's
    // "no NCM". The day log keeps the first message either way.
    p.Incluir = [this, linhaLog](TClasseNegocio& o) {
        try {
            o.Incluir();
            return;
        } catch (const std::exception& e) {
            // The text decides the second try: when it mentions "TIPI" the NCM is replaced,
            // otherwise the same values are sent again. An exception from that second insert
            // leaves the lambda and is recorded by Percorrer.
            const QString primeira = MensagemExcecao(e);
            try {
                GravarLog(tlErro, linhaLog(primeira), true);
            } catch (...) {
            }
            if (primeira.contains(QLatin1String("TIPI")))
                o.SetarValorAtributo(QStringLiteral("cod_fncm"), kNCMSemTIPI);
        }
        o.Incluir();
    };
    Percorrer(p);
}

// A unit as the file's 0190 spells it, matched ignoring case ("Un" of an item is the "UN" the
// file declares); a unit the file does not declare stays as written.
QString TImportarDadosSPEDIcms::UnidadeDoArquivo(const QString& Unidade) const {
    // Both sides are compared in upper case without outer spaces, as the keys of FUnidades were
    // made in ImportarArquivo.
    const QString unidade = Unidade.trimmed();
    return FUnidades.value(unidade.toUpper(), unidade);
}

// Gives the key a participant is stored under, and falls back on the trimmed code when the file
// has no 0150 for it. Headers, items and the deletion of refused documents go through here, so
// that their keys agree.
QString TImportarDadosSPEDIcms::ParticipanteDaNota(const QString& CodPart) const {
    return FChavesParticipantes.value(CodPart.trimmed(), CodPart.trimmed());
}

// Fills a header from the current invoice row. It serves the insert and also the log entry of a
// document taken back later. RatearFcpDosItens has to have run before, or the funds subtracted
// here would not be known yet. InteiroObrigatorio may throw midway, which leaves the object partly
// filled.
void TImportarDadosSPEDIcms::PreencherNota(TClasseNegocio& Objeto, TClientDataSet& Notas) {
    const QString estabelecimento = Campo0000("CNPJ");
    const auto set = [&Objeto](const char* nome, const QVariant& v) {
        Objeto.SetarValorAtributo(QString::fromLatin1(nome), v);
    };
    set("flg_docto_fiscal", QStringLiteral("2"));
    set("cod_festabelecimento", estabelecimento);
    set("flg_emitente", Texto(Notas, "IND_EMIT"));
    // Documents of the file's own month: the EFD blocks and the ICMS ledger read them.
    set("flg_docto_extemporaneo", QStringLiteral("N"));
    set("cod_fdocto_fiscal", InteiroObrigatorio(Notas, "ID_INTEG_REVERSA"));
    set("cod_fparticipante", ParticipanteDaNota(Texto(Notas, "COD_PART")));
    set("cod_fmodelo", Texto(Notas, "COD_MOD"));
    set("cod_fsituacao", QString::number(Inteiro(Notas, "COD_SIT")).rightJustified(2, u'0'));
    set("num_serie", Texto(Notas, "SER"));
    set("num_docto_fiscal", InteiroObrigatorio(Notas, "NUM_DOC"));
    set("chv_nfe", Texto(Notas, "CHV_NFE"));
    set("vlr_docto_fiscal", V(Valor(Notas, "VL_DOC")));
    set("flg_pagto", Texto(Notas, "IND_PGTO"));
    set("vlr_desconto", V(Valor(Notas, "VL_DESC")));
    set("vlr_abatimento", V(Valor(Notas, "VL_ABAT_NT")));
    set("vlr_merc_serv", V(Valor(Notas, "VL_MERC")));
    set("flg_frete", Texto(Notas, "IND_FRT"));
    set("vlr_frete", V(Valor(Notas, "VL_FRT")));
    set("vlr_seguro", V(Valor(Notas, "VL_SEG")));
    set("vlr_outras_despesas", V(Valor(Notas, "VL_OUT_DA")));
    set("vlr_base_calc_icms", V(Valor(Notas, "VL_BC_ICMS")));
    // The file's C100 ICMS and ICMS-ST carry the FCP and FCP-ST of the items the EFD adds to
    // them; the document keeps the tax alone and its items the funds, as a document keyed
    // here is stored. A document without items keeps the amounts as the file gives them.
    const QString documento = Texto(Notas, "ID_INTEG_REVERSA");
    // Two different sets: the first is what the file's tax amounts include and is subtracted, the
    // second is what the document stores as its funds. With VL_ICMS 200.00 and 20.00 of FCP
    // included, the tax kept is 180.00. The retained FCP-ST is stored without being subtracted.
    const TRateioFcpSPED::TFundos somado = FRateioFcp.SomadoAoImposto(documento);
    const TRateioFcpSPED::TFundos fundos = FRateioFcp.DoDocumento(documento);
    set("vlr_icms", V(Valor(Notas, "VL_ICMS") - somado.Fcp));
    set("vlr_base_calc_icms_st", V(Valor(Notas, "VL_BC_ICMS_ST")));
    set("vlr_icms_st", V(Valor(Notas, "VL_ICMS_ST") - somado.FcpSt));
    set("vlr_fcp", V(fundos.Fcp));
    set("vlr_fcpst", V(fundos.FcpSt));
    set("vlr_fcpstret", V(fundos.FcpStRet));
    set("vlr_ipi", V(Valor(Notas, "VL_IPI")));
    set("vlr_pis", V(Valor(Notas, "VL_PIS")));
    set("vlr_cofins", V(Valor(Notas, "VL_COFINS")));
    set("vlr_pis_st_ret", V(Valor(Notas, "VL_PIS_ST")));
    set("vlr_cofins_st_ret", V(Valor(Notas, "VL_COFINS_ST")));
    set("dta_docto_fiscal", DataArquivo(Texto(Notas, "DT_DOC")));
    // This date gives the bookkeeping period, not the issue date: an invoice issued on 31 January
    // and entered on 2 February 2024 gets 202402. Items and deletion work the period out from the
    // same field, so a change here has to be made there too.
    const QDate entrada = DataArquivo(Texto(Notas, "DT_E_S"));
    set("dta_ent_sai_exec_serv", entrada);
    // The bookkeeping key the items carry too: an imported document keeps the one given.
    set("chv_escrita", EscritaDe(entrada));
}

// Stores the headers after the participants and before the items. Its log line names the invoice
// by CHV_NFE, while the table log gets the values PreencherNota had set.
void TImportarDadosSPEDIcms::ImportarNotasFiscais() {
    TClientDataSet& ds = *fLayoutNotasFiscais->DataSetLayOut();
    TPasso p;
    p.Layout = fLayoutNotasFiscais.get();
    p.Prefixo = QStringLiteral("C100 - Incluindo Nota Fiscal  - ");
    p.Criar = [this] {
        return TNegocioPtr<TClasseNegocio>(TClasseNegocio::Novo<TDoctoFiscal>(FConexaoServidor));
    };
    p.Preencher = [this, &ds](TClasseNegocio& o) { PreencherNota(o, ds); };
    p.LinhaLog = [&ds](const QString& m) {
        return QStringLiteral("Erro de Integração de NotaFiscal NFeId: ") + Texto(ds, "CHV_NFE") +
               QStringLiteral("   Erro: ") + m;
    };
    Percorrer(p);
}

// Hands the items to FRateioFcp, which shares the funds read from C190 and C191 among them. Each
// dataset row gives one entry, in dataset order, because the item pass asks for its shares by
// position; skipping a row here would move the amounts of those behind it.
void TImportarDadosSPEDIcms::RatearFcpDosItens() {
    TClientDataSet& ds = *fLayoutNotasFiscaisItens->DataSetLayOut();
    QList<TRateioFcpSPED::TItem> itens;
    itens.reserve(ds.RecordCount());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TRateioFcpSPED::TItem i;
        i.Documento = Texto(ds, "ID_INTEG_REVERSA_PAI");
        // Brings the code to the same form the item pass stores in cod_fcst_icms, so that the
        // sharing and the stored item speak of the same code.
        i.Cst = TRateioFcpSPED::Cst3(Inteiro(ds, "CST_ICMS"));
        i.Cfop = Inteiro(ds, "CFOP");
        i.Aliquota = Valor(ds, "ALIQ_ICMS");
        i.Icms = Valor(ds, "VL_ICMS");
        i.IcmsSt = Valor(ds, "VL_ICMS_ST");
        i.Valor = Valor(ds, "VL_ITEM");
        itens << i;
    }
    FRateioFcp.Ratear(itens);
}

// Stores the C170 rows under their invoices, then the adjustments, and at the end takes back the
// documents that had a refusal. The local variables below are shared by the step's lambdas and
// carry state from one row to the next, so the order of the statements in Preencher matters.
void TImportarDadosSPEDIcms::ImportarItensNotasFiscais() {
    TClientDataSet& ds = *fLayoutNotasFiscaisItens->DataSetLayOut();
    TClientDataSet& notas = *fLayoutNotasFiscais->DataSetLayOut();
    TClientDataSet& produtos = *fLayoutProdutos->DataSetLayOut();
    // The invoices by their line and the products' activity types by code, read once.
    struct TNota {
        QString Chave, Participante, ChvNfe;
        qint64 Escrita = 0;
    };
    // Looked up by the line number that the item carries as its parent mark. Line numbers are
    // unique in a file, so no invoice overwrites another.
    QHash<QString, TNota> porLinha;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        TNota n;
        n.Chave = Texto(notas, "ID_INTEG_REVERSA");
        n.Participante = ParticipanteDaNota(Texto(notas, "COD_PART"));
        n.ChvNfe = Texto(notas, "CHV_NFE");
        n.Escrita = EscritaDe(DataArquivo(Texto(notas, "DT_E_S")));
        porLinha.insert(n.Chave, n);
    }
    // COD_ITEM is used as written on both sides; a code the file does not declare gets activity
    // type 0.
    QHash<QString, qint64> tipos;
    for (produtos.First(); !produtos.Eof(); produtos.Next())
        tipos.insert(Texto(produtos, "COD_ITEM"), Inteiro(produtos, "TIPO_ITEM"));
    const QString estabelecimento = Campo0000("CNPJ");

    qint64 item = 0;
    QString paiAnterior;
    bool primeiro = true;
    // Points into porLinha, which is not changed after this, so the pointer stays valid. Preencher
    // sets it, and Incluir and the log line read it for the same row.
    const TNota* nota = nullptr;
    qsizetype posicao = 0;  // the record's place in the file's C170, as the funds were shared
    // Asked once of the dataset, since a layout may come without this field; reading it by name in
    // such a layout is avoided below.
    const bool temAbatimento = ds.FindField(QStringLiteral("VL_ABAT_NT")) != nullptr;
    TPasso p;
    p.Layout = fLayoutNotasFiscaisItens.get();
    p.Prefixo = QStringLiteral("C170 - Incluindo Item Nota Fiscal  - ");
    p.Criar = [this] {
        return TNegocioPtr<TClasseNegocio>(
            TClasseNegocio::Novo<TDoctoFiscalItem>(FConexaoServidor, nullptr));
    };
    p.Preencher = [&](TClasseNegocio& o) {
        // Both calls use the same position, and the second moves it on. They stand first so that
        // an error in a later field does not leave the next item with this one's funds.
        const TRateioFcpSPED::TFundos noImposto = FRateioFcp.NoImpostoDoItem(posicao);
        const TRateioFcpSPED::TFundos fundos = FRateioFcp.DoItem(posicao++);
        const QString pai = Texto(ds, "ID_INTEG_REVERSA_PAI");
        // Numbers the items within their invoice: parents 10, 10, 25 give 1, 2, 1. The number
        // moves on for a refused item too, and the file's own NUM_ITEM is kept apart in
        // num_item_original. The flag covers the first row, which has no earlier parent to compare
        // with.
        if (primeiro || pai != paiAnterior)
            item = 1;
        primeiro = false;
        paiAnterior = pai;
        const qint64 numero = item++;
        const auto i = porLinha.constFind(pai);
        nota = i == porLinha.constEnd() ? nullptr : &i.value();
        const auto set = [&o](const char* nome, const QVariant& v) {
            o.SetarValorAtributo(QString::fromLatin1(nome), v);
        };
        set("flg_docto_fiscal", QStringLiteral("2"));
        set("cod_festabelecimento", estabelecimento);
        // An item without a known invoice gets no document key here, and Incluir then passes it
        // over without an error or a log entry.
        if (nota != nullptr) {
            set("cod_fparticipante", nota->Participante);
            set("cod_fdocto_fiscal", nota->Chave.toLongLong());
            set("chv_escrita", nota->Escrita);
        }
        set("cod_fdocto_fiscal_item", numero);
        set("cod_fproduto", Texto(ds, "COD_ITEM"));
        set("cod_ftipo_ativ_item", tipos.value(Texto(ds, "COD_ITEM"), 0));
        set("des_complementar", Texto(ds, "DESCR_COMPL"));
        set("qtd_item", ds.FieldByName(QStringLiteral("QTD"))->AsFloat());
        set("und_item", UnidadeDoArquivo(Texto(ds, "UNID")));
        // The item's gross value as the file gives it; its discount in its own column. The
        // exempt and other ICMS values are split once all the items are in
        // (AcertarOutrasDasNotas).
        set("vlr_item", V(Valor(ds, "VL_ITEM")));
        set("vlr_desconto", V(Valor(ds, "VL_DESC")));
        set("flg_movto", Texto(ds, "IND_MOV"));
        set("cod_fcst_icms", TRateioFcpSPED::Cst3(Inteiro(ds, "CST_ICMS")));
        set("cod_fcfop", Inteiro(ds, "CFOP"));
        set("cod_fnatureza_operacao", Texto(ds, "COD_NAT"));
        set("vlr_base_calc_icms", V(Valor(ds, "VL_BC_ICMS")));
        set("alq_icms", V(Valor(ds, "ALIQ_ICMS")));
        // C170 VL_ICMS and VL_ICMS_ST carry the item's FCP and FCP-ST, which C191 splits out:
        // the item keeps the tax alone and the funds apart, so that they count once.
        set("vlr_icms", V(Valor(ds, "VL_ICMS") - noImposto.Fcp));
        set("vlr_base_calc_icms_st", V(Valor(ds, "VL_BC_ICMS_ST")));
        set("alq_icms_st", V(Valor(ds, "ALIQ_ST")));
        set("vlr_icms_st", V(Valor(ds, "VL_ICMS_ST") - noImposto.FcpSt));
        set("vlr_fcp", V(fundos.Fcp));
        set("vlr_fcpst", V(fundos.FcpSt));
        set("vlr_fcpstret", V(fundos.FcpStRet));
        if (temAbatimento)
            set("vlr_abatimento", V(Valor(ds, "VL_ABAT_NT")));
        set("cod_fcst_ipi", Texto(ds, "CST_IPI"));
        set("flg_apur_ipi", Texto(ds, "IND_APUR"));
        set("cod_fenquadramento", Texto(ds, "COD_ENQ"));
        set("vlr_base_calc_ipi", V(Valor(ds, "VL_BC_IPI")));
        set("alq_ipi", V(Valor(ds, "ALIQ_IPI")));
        set("vlr_ipi", V(Valor(ds, "VL_IPI")));
        // A missing or unreadable code reads as 0 and lands here: the item gets code 50 with zero
        // base, rate and value, whatever the file gives in those three. The quantity base and its
        // rate below are taken in both cases.
        if (Inteiro(ds, "CST_PIS") < 1) {
            set("cod_fcst_pis", qint64(50));
            set("vlr_base_calc_pis", 0.0);
            set("alq_pis", 0.0);
            set("vlr_pis", 0.0);
        } else {
            set("cod_fcst_pis", Inteiro(ds, "CST_PIS"));
            set("vlr_base_calc_pis", V(Valor(ds, "VL_BC_PIS")));
            set("alq_pis", V(Valor(ds, "ALIQ_PIS")));
            set("vlr_pis", V(Valor(ds, "VL_PIS")));
        }
        set("qtd_base_calc_pis", V(Valor(ds, "QUANT_BC_PIS")));
        set("alq_pis_qtd", V(Valor(ds, "ALIQ_PIS_QUANT")));
        // Judged apart from PIS, so an item may take the zero amounts for one contribution and the
        // file's for the other.
        if (Inteiro(ds, "CST_COFINS") < 1) {
            set("cod_fcst_cofins", qint64(50));
            set("vlr_base_calc_cofins", 0.0);
            set("alq_cofins", 0.0);
            set("vlr_cofins", 0.0);
        } else {
            set("cod_fcst_cofins", Inteiro(ds, "CST_COFINS"));
            set("vlr_base_calc_cofins", V(Valor(ds, "VL_BC_COFINS")));
            set("alq_cofins", V(Valor(ds, "ALIQ_COFINS")));
            set("vlr_cofins", V(Valor(ds, "VL_COFINS")));
        }
        set("qtd_base_calc_cofins", V(Valor(ds, "QUANT_BC_COFINS")));
        set("alq_cofins_qtd", V(Valor(ds, "ALIQ_COFINS_QUANT")));
        set("num_item_original", Inteiro(ds, "NUM_ITEM"));
        // An account code that is not a whole number ("1.1.01.001") cannot name the register's
        // account: the item is stored without it, and the code is reported once per run.
        const QString conta = Texto(ds, "COD_CTA").trimmed();
        // The flag, not the number, tells a real account from a failed reading, as toLongLong
        // returns 0 on failure. An empty code stores 0 as well but gives no warning.
        bool contaNumerica = false;
        const qint64 numeroConta = conta.toLongLong(&contaNumerica);
        set("cod_fplano_contas", contaNumerica ? numeroConta : qint64(0));
        if (!conta.isEmpty() && !contaNumerica && !FContasAvisadas.contains(conta)) {
            FContasAvisadas.insert(conta);
            GravarLog(tlAlerta,
                      QStringLiteral("Conta contábil \"") + conta +
                          QStringLiteral("\" dos itens do arquivo de SPED não é numérica: itens "
                                         "gravados sem a conta."),
                      true);
        }
    };
    // Takes the pointer by reference, because its value changes with the row after this lambda is
    // made.
    p.Incluir = [&nota](TClasseNegocio& o) {
        if (nota == nullptr)
            return;  // an item whose invoice was not taken is passed over
        o.Incluir();
    };
    p.LinhaLog = [&](const QString& m) {
        return QStringLiteral("Erro de Integração de NotaFiscalItem NFeId: ") +
               (nota != nullptr ? nota->ChvNfe : QString()) + QStringLiteral(" ITEM : ") +
               Texto(ds, "NUM_ITEM") + QStringLiteral(" Erro: ") + m;
    };
    // The first refused item of each document, with its line, refuses the whole document.
    QMap<QString, QString> recusas;
    p.Recusada = [&](const QString& m) {
        // Preencher has already moved the position on, hence the minus one: for the third item it
        // stands at 3 and its line is at index 2. Later refusals of the same invoice do not
        // replace the first.
        const QString pai = Texto(ds, "ID_INTEG_REVERSA_PAI");
        if (!recusas.contains(pai))
            recusas.insert(pai, QStringLiteral("item da linha %1 (C170, NUM_ITEM %2) recusado: %3")
                                    .arg(FLinhasItens.value(posicao - 1))
                                    .arg(Texto(ds, "NUM_ITEM").trimmed(), m));
    };
    Percorrer(p);
    // The adjustments go first because the deletion also clears their table: done the other way
    // round, it would miss adjustments stored after it.
    ImportarAjustesDocumentos(recusas);
    RecusarDocumentosIncompletos(recusas);
}

// Takes back documents of which a part was refused, so that no invoice stays in the books with
// items missing. It walks the invoices of the file and looks up their line number in the refusals;
// with none, or without a connection, there is nothing to do.
void TImportarDadosSPEDIcms::RecusarDocumentosIncompletos(const QMap<QString, QString>& Recusas) {
    if (Recusas.isEmpty() || FConexaoServidor == nullptr)
        return;
    TClientDataSet& notas = *fLayoutNotasFiscais->DataSetLayOut();
    const QString estabelecimento = Campo0000("CNPJ");
    for (notas.First(); !notas.Eof(); notas.Next()) {
        const QString linha = Texto(notas, "ID_INTEG_REVERSA");
        const auto recusa = Recusas.constFind(linha);
        if (recusa == Recusas.constEnd())
            continue;
        // Has to name the same values PreencherNota stored, including the participant key and the
        // period from DT_E_S. A difference in one of them would delete nothing and leave the
        // incomplete document in place.
        const QString chave =
            QStringLiteral(
                "cod_fcontribuinte = %1 and cod_festabelecimento = %2 and flg_docto_fiscal = '2' "
                "and cod_fsistema = %3 and cod_fparticipante = %4 and chv_escrita = %5 and "
                "cod_fdocto_fiscal = %6")
                .arg(TConexaoServidor::Texto(fcod_fcontribuinte),
                     TConexaoServidor::Texto(estabelecimento), TConexaoServidor::Texto(CodSistema),
                     TConexaoServidor::Texto(ParticipanteDaNota(Texto(notas, "COD_PART"))))
                .arg(EscritaDe(DataArquivo(Texto(notas, "DT_E_S"))))
                .arg(linha.toLongLong());
        // Its stored items and header go together; a header that was refused itself is in the
        // log already.
        const bool propria = !FConexaoServidor->InTransaction();
        // One transaction per document, unless the caller has one open: an error rolls back the
        // current document and ends the loop, while documents taken back before it stay so.
        if (propria)
            FConexaoServidor->StartTransaction();
        int documentos = 0;
        try {
            // Adjustments and items go before the header they belong to. The number of rows from
            // the last delete tells whether a header had been stored.
            FConexaoServidor->ExecutarSQL(
                QStringLiteral("delete from tab_fdocto_fiscal_aj_icms where ") + chave);
            FConexaoServidor->ExecutarSQL(
                QStringLiteral("delete from tab_fdocto_fiscal_item where ") + chave);
            documentos = FConexaoServidor->ExecutarSQL(
                QStringLiteral("delete from tab_fdocto_fiscal where ") + chave);
        } catch (...) {
            if (propria && FConexaoServidor->InTransaction())
                FConexaoServidor->RollBackTransaction();
            throw;
        }
        if (propria)
            FConexaoServidor->CommitTransaction();
        if (documentos == 0)
            continue;
        const QString mensagem =
            QStringLiteral("Documento da linha %1 (C100) não gravado: ").arg(linha) + *recusa;
        // Made just to carry the log entry with the invoice's values. A field that cannot be read
        // stops the filling, and the entry is then written with what was set up to there.
        auto documento = TClasseNegocio::Novo<TDoctoFiscal>(FConexaoServidor);
        PrepararObjeto(*documento);
        try {
            PreencherNota(*documento, notas);
        } catch (const std::exception&) {
        }
        RegistrarFalha(*documento, mensagem);
        try {
            GravarLog(tlErro,
                      QStringLiteral("Erro de Integração de NotaFiscal NFeId: ") +
                          Texto(notas, "CHV_NFE") + QStringLiteral("   Erro: ") + mensagem,
                      true);
        } catch (...) {
        }
    }
}

// Links the ECF datasets as a tree, registers over summaries, summaries over rates and receipts,
// receipts over items, so that moving a master shows its own details. Linking needs the layouts to
// exist; unlinking copes with missing ones, since the destructor and CriarLayouts may call it
// before a run has made them.
void TImportarDadosSPEDIcms::VincularDataSetsECF(bool Vincular) {
    const auto ligar = [Vincular](TLayOutSPED* Detalhe, TDataSource* Mestre) {
        if (Detalhe == nullptr)
            return;
        TClientDataSet* ds = Detalhe->DataSetLayOut();
        if (Vincular) {
            // The detail is indexed by its parent mark, which is matched against the master's line
            // mark. When unlinking, the source is removed first, so that the fields are not
            // cleared under a live link.
            ds->SetIndexFieldNames(kChavePai);
            ds->SetMasterFields(kChaveLinha);
            ds->SetMasterSource(Mestre);
        } else {
            ds->SetMasterSource(nullptr);
            ds->SetMasterFields(QString());
            ds->SetIndexFieldNames(QString());
        }
    };
    const auto fonte = [Vincular](TDataSource* Fonte, TLayOutSPED* Layout) {
        // Clearing ignores the layout argument, so the calls further down can pass nullptr.
        Fonte->SetDataSet(Vincular && Layout != nullptr ? Layout->DataSetLayOut() : nullptr);
    };
    if (Vincular) {
        // The sources get their datasets before the details are tied to them, and in the other
        // direction they are emptied after the details have let go.
        fonte(fDS_MRCaixa, fLayoutMRCaixa.get());
        fonte(fDS_MR, fLayoutMRResumo.get());
        fonte(fDS_MRImpostos, fLayoutMRImpostos.get());
        fonte(FDS_Cupom, fLayoutCupom.get());
        fonte(FDS_ItemCupom, fLayoutCupomItem.get());
        fLayoutMRCaixa->DataSetLayOut()->SetIndexFieldNames(kChaveLinha);
    }
    ligar(fLayoutMRResumo.get(), fDS_MRCaixa);
    ligar(fLayoutMRImpostos.get(), fDS_MR);
    // Rates and receipts hang from the same source, so one move in the summary dataset filters
    // both.
    ligar(fLayoutCupom.get(), fDS_MR);
    ligar(fLayoutCupomItem.get(), FDS_Cupom);
    if (!Vincular) {
        if (fLayoutMRCaixa)
            fLayoutMRCaixa->DataSetLayOut()->SetIndexFieldNames(QString());
        fonte(fDS_MRCaixa, nullptr);
        fonte(fDS_MR, nullptr);
        fonte(fDS_MRImpostos, nullptr);
        fonte(FDS_Cupom, nullptr);
        fonte(FDS_ItemCupom, nullptr);
    }
}

// Stores the registers, their daily summaries and the receipt items with nested loops over the
// linked datasets. Failures are held at the level where they happen: a bad item or summary is
// logged and the loop goes on.
void TImportarDadosSPEDIcms::ImportarMovimentoECF() {
    struct TProdutoArquivo {
        qint64 Tipo = 0;
        // The defaults serve an item whose product the file does not declare. For a declared one
        // the NCM is taken as written, even when empty, while the barcode is replaced just when
        // the file gives one that is not blank.
        QString NCM = kNCMSemTIPI;
        qint64 EX = 0;
        QString Barras = kSemCodigoBarras;
    };
    QHash<QString, TProdutoArquivo> produtos;
    TClientDataSet& prod = *fLayoutProdutos->DataSetLayOut();
    for (prod.First(); !prod.Eof(); prod.Next()) {
        TProdutoArquivo p;
        p.Tipo = Inteiro(prod, "TIPO_ITEM");
        p.NCM = Texto(prod, "COD_NCM");
        p.EX = Inteiro(prod, "EX_IPI");
        if (!Texto(prod, "COD_BARRA").trimmed().isEmpty())
            p.Barras = Texto(prod, "COD_BARRA").trimmed();
        produtos.insert(Texto(prod, "COD_ITEM"), p);
    }
    const QString estabelecimento = Campo0000("CNPJ");

    VincularDataSetsECF(true);
    // Undoes the links when the method is left in whatever way, so that later code finds the
    // datasets unfiltered again.
    struct TDesvincular {
        TImportarDadosSPEDIcms* i;
        ~TDesvincular() { i->VincularDataSetsECF(false); }
    } desvincular{this};

    TClientDataSet& caixas = *fLayoutMRCaixa->DataSetLayOut();
    TClientDataSet& mapas = *fLayoutMRResumo->DataSetLayOut();
    TClientDataSet& taxas = *fLayoutMRImpostos->DataSetLayOut();
    TClientDataSet& cupons = *fLayoutCupom->DataSetLayOut();
    TClientDataSet& itens = *fLayoutCupomItem->DataSetLayOut();

    // The three objects are reused from row to row. The summary and the item objects are replaced
    // after a failure; the register object is kept.
    auto ecf = TClasseNegocio::Novo<TECF>(FConexaoServidor, nullptr);
    auto reducao = TNegocioPtr<TClasseNegocio>(TClasseNegocio::Novo<TReducaoZ>(FConexaoServidor));
    auto movto =
        TNegocioPtr<TClasseNegocio>(TClasseNegocio::Novo<TMovtoECF>(FConexaoServidor, nullptr));
    const auto set = [](TClasseNegocio& o, const char* nome, const QVariant& v) {
        o.SetarValorAtributo(QString::fromLatin1(nome), v);
    };

    const qint64 totalCaixas = caixas.RecordCount();
    qint64 numCaixa = 0;
    for (caixas.First(); !caixas.Eof(); caixas.Next()) {
        ++numCaixa;
        Progresso(QStringLiteral("C400 - Processando Caixa  - ") + QString::number(numCaixa) +
                      QStringLiteral("/") + QString::number(totalCaixas),
                  numCaixa, totalCaixas);
        RodarEventos();
        try {
            // The unit is registered once; an existing one refuses the insert, which is fine.
            try {
                // Set up by hand and not by PrepararObjeto, since a refused insert is expected
                // here and is not logged.
                ecf->SetFlgControlaTransacao(true);
                ecf->Setcnpj_licenca(fcnpj_licenca);
                set(*ecf, "cod_fcontribuinte", fcod_fcontribuinte);
                set(*ecf, "cod_festabelecimento", estabelecimento);
                set(*ecf, "cod_fecf", Inteiro(caixas, "ECF_CX"));
                set(*ecf, "cod_fmodelo", Texto(caixas, "COD_MOD"));
                set(*ecf, "num_fab_ecf", Texto(caixas, "ECF_FAB"));
                set(*ecf, "modelo_ecf", Texto(caixas, "ECF_MOD"));
                set(*ecf, "dta_registro", QDate(2000, 1, 1));
                set(*ecf, "dta_inativacao", QVariant());
                set(*ecf, "flg_ativo", QStringLiteral("S"));
                set(*ecf, "cod_fcfop", qint64(5102));
                ecf->Incluir();
            } catch (const std::exception&) {
            }
            const QString caixa = Texto(caixas, "ECF_CX");
            // Through the link this loop sees the summaries of the current register alone, and
            // RecordCount is used as their number in the progress text.
            for (mapas.First(); !mapas.Eof(); mapas.Next()) {
                Progresso(QStringLiteral("C405 - Incluindo Mapa Resumo  - ") +
                              QString::number(mapas.RecNo()) + QStringLiteral("/") +
                              QString::number(mapas.RecordCount()),
                          mapas.RecNo(), mapas.RecordCount());
                RodarEventos();
                TClasseNegocio& z = *reducao;
                PrepararObjeto(z);
                try {
                    set(z, "num_ecf", Inteiro(caixas, "ECF_CX"));
                    set(z, "dta_reducaoz", DataArquivo(Texto(mapas, "DT_DOC")));
                    set(z, "cod_festabelecimento", estabelecimento);
                    set(z, "num_cro", InteiroObrigatorio(mapas, "CRO"));
                    set(z, "num_crz", InteiroObrigatorio(mapas, "CRZ"));
                    set(z, "num_coo_fin", InteiroObrigatorio(mapas, "NUM_COO_FIN"));
                    set(z, "vlr_gt_fin", V(Valor(mapas, "GT_FIN")));
                    set(z, "vlr_bruto", V(Valor(mapas, "VL_BRT")));
                    // Declared inside the loop so that each summary starts from zero: a totaliser
                    // missing from its C420 rows is stored as zero and not with the value of the
                    // day before.
                    Currency t7, t12, t18, t25, st, isento, cancelado;
                    for (taxas.First(); !taxas.Eof(); taxas.Next()) {
                        const QString tot = Texto(taxas, "COD_TOT_PAR");
                        const Currency v = Valor(taxas, "VLR_ACUM_TOT");
                        // Matched by the beginning of the code, with upper and lower case kept
                        // apart: "T1200" goes to t12 and "Can-T" to cancelado. Codes with other
                        // beginnings do not enter the summary.
                        if (tot.startsWith(QLatin1String("T07")))
                            t7 = v;
                        else if (tot.startsWith(QLatin1String("T12")))
                            t12 = v;
                        else if (tot.startsWith(QLatin1String("T18")))
                            t18 = v;
                        else if (tot.startsWith(QLatin1String("T25")))
                            t25 = v;
                        else if (tot.startsWith(QLatin1String("F1")))
                            st = v;
                        else if (tot.startsWith(QLatin1String("I1")))
                            isento = v;
                        else if (tot.startsWith(QLatin1String("Can")))
                            cancelado = v;
                    }
                    set(z, "vlr_icms_7", V(t7));
                    set(z, "vlr_icms_12", V(t12));
                    set(z, "vlr_icms_18", V(t18));
                    set(z, "vlr_icms_25", V(t25));
                    set(z, "vlr_icms_st", V(st));
                    set(z, "vlr_icms_isento", V(isento));
                    set(z, "vlr_cancelado", V(cancelado));
                    set(z, "vlr_gt_ini", 0.0);
                    set(z, "num_coo_ini", qint64(0));
                    set(z, "num_coo_sel", qint64(0));
                    set(z, "vlr_contabil", 0.0);
                    set(z, "vlr_imposto", 0.0);
                    set(z, "mapa_id", QVariant());
                    z.Incluir();
                } catch (const std::exception& e) {
                    // Logged before the replacement, because z refers to the object that the next
                    // statement destroys. The receipts below are processed even if the summary was
                    // refused.
                    RegistrarFalha(z, MensagemExcecao(e));
                    reducao = TNegocioPtr<TClasseNegocio>(
                        TClasseNegocio::Novo<TReducaoZ>(FConexaoServidor));
                }

                // The link narrows the receipts to the current summary, and the items inside the
                // loop to the current receipt, so both totals shown are those of the parent row.
                const qint64 totalCupons = cupons.RecordCount();
                qint64 numCupom = 0;
                for (cupons.First(); !cupons.Eof(); cupons.Next()) {
                    ++numCupom;
                    const qint64 totalItens = itens.RecordCount();
                    qint64 numItem = 0;
                    for (itens.First(); !itens.Eof(); itens.Next()) {
                        ++numItem;
                        Progresso(
                            QStringLiteral("C470 - Movimento ECF \r\nCaixa(PDV):      ") + caixa +
                                QStringLiteral("\r\nMapa Resumo:     ") + Texto(mapas, "CRO") +
                                QStringLiteral("\r\nData:            ") +
                                DataArquivo(Texto(mapas, "DT_DOC"))
                                    .toString(QStringLiteral("dd/MM/yyyy")) +
                                QStringLiteral("\r\nCupom:           ") +
                                QString::number(numCupom) + QStringLiteral("/") +
                                QString::number(totalCupons) +
                                QStringLiteral("\r\nItem:            ") + QString::number(numItem) +
                                QStringLiteral("/") + QString::number(totalItens),
                            numItem, totalItens);
                        TClasseNegocio& m = *movto;
                        PrepararObjeto(m);
                        try {
                            const QString codItem = Texto(itens, "COD_ITEM");
                            // A code not found gives a TProdutoArquivo with its defaults, so the
                            // item is stored with type 0 and the stand-by NCM and barcode.
                            const TProdutoArquivo prodArq = produtos.value(codItem);
                            const Currency qtd = Valor(itens, "QTD");
                            const Currency qtdCanc = Valor(itens, "QTD_CANC");
                            const Currency vlItem = Valor(itens, "VL_ITEM");
                            // The item's ICMS is worked out below from this rate and VL_ITEM, the
                            // value without the cancelled share: 40.00 at 18 gives 7.20, rounded
                            // to two places.
                            const Currency aliq = Valor(itens, "ALIQ_ICMS");
                            const QString cst = TRateioFcpSPED::Cst3(Inteiro(itens, "CST_ICMS"));
                            set(m, "cod_festabelecimento", estabelecimento);
                            set(m, "num_ecf", Inteiro(caixas, "ECF_CX"));
                            set(m, "ecf_numero", caixa);
                            set(m, "dta_movto_ecf", DataArquivo(Texto(cupons, "DT_DOC")));
                            set(m, "nr_seq_oper", Texto(cupons, "NUM_DOC"));
                            set(m, "cod_fproduto", codItem);
                            set(m, "und_mvto_ecf", Texto(itens, "UNID"));
                            set(m, "cod_ftipo_ativ_item", prodArq.Tipo);
                            set(m, "cod_fncm", prodArq.NCM);
                            set(m, "cod_ftipi", prodArq.EX);
                            set(m, "pr_cbarra", prodArq.Barras);
                            set(m, "cod_fbarras", prodArq.Barras);
                            // VL_ITEM is what the item sold: QTD less the QTD_CANC cancelled
                            // in part, at the item's price. The row keeps the item as rung up
                            // (its value with the cancelled share) and that share apart, as
                            // every other writer of the coupon table does.
                            set(m, "qtd_item", V(qtd));
                            set(m, "qtd_cancelado", V(qtdCanc));
                            // No quantity, or nothing left of it, no cancelled share: the row
                            // goes to the log with the values read so far.
                            if (qtd == Currency())
                                throw EVorstalError(
                                    QStringLiteral("Quantidade zero no item do cupom."));
                            // Past this test the cancelled quantity is at least zero and below the
                            // quantity, so the divisor in the next step is greater than zero. A
                            // negative quantity is refused here as well.
                            if (qtdCanc < Currency() || !(qtdCanc < qtd))
                                throw EVorstalError(QStringLiteral(
                                    "Quantidade cancelada (QTD_CANC) não menor que a quantidade "
                                    "do item do cupom."));
                            // The share is priced at what the remaining units cost: 5 rung up, 1
                            // cancelled and VL_ITEM 40.00 give 1 * 40.00 / (5 - 1) = 10.00, so the
                            // row stores 50.00 with 10.00 cancelled. Multiplying before dividing
                            // keeps the rounding of a unit price out of the result.
                            const Currency cancelado =
                                Currency::FromDouble(FuncoesBasicas::Arredondar(
                                    (qtdCanc * vlItem / (qtd - qtdCanc)).ToDouble(), 2));
                            set(m, "vlr_item", V(vlItem + cancelado));
                            set(m, "vlr_cancelado", V(cancelado));
                            set(m, "cod_fcst_icms", cst);
                            set(m, "alq_icms", V(aliq));
                            set(m, "vlr_icms",
                                FuncoesBasicas::Arredondar((vlItem * aliq / qint64(100)).ToDouble(),
                                                           2));
                            set(m, "cod_fcfop", Inteiro(itens, "CFOP"));
                            // Codes other than the three tested keep "N" with the full VL_ITEM as
                            // base; "000" has the same base under "T", while "060" and "040" store
                            // a base of zero.
                            QString trib = QStringLiteral("N");
                            Currency baseIcms = vlItem;
                            if (cst == QLatin1String("000")) {
                                trib = QStringLiteral("T");
                            } else if (cst == QLatin1String("060")) {
                                trib = QStringLiteral("F");
                                baseIcms = Currency();
                            } else if (cst == QLatin1String("040")) {
                                trib = QStringLiteral("I");
                                baseIcms = Currency();
                            }
                            set(m, "flg_ind_trib", trib);
                            set(m, "vlr_bc_icms", V(baseIcms));
                            set(m, "cod_fcst_pis", qint64(1));
                            set(m, "alq_pis", 0.0);
                            set(m, "vlr_bc_pis", 0.0);
                            set(m, "vlr_pis", V(Valor(itens, "VL_PIS")));
                            set(m, "cod_fcst_cofins", qint64(1));
                            set(m, "alq_cofins", 0.0);
                            set(m, "vlr_bc_cofins", 0.0);
                            set(m, "vlr_cofins", V(Valor(itens, "VL_COFINS")));
                            set(m, "vlr_desconto", 0.0);
                            set(m, "vlr_acrescimo", 0.0);
                            set(m, "num_tot_ecf", qint64(0));
                            set(m, "num_fmovto_ecf", m.PegarProximoSequencial());
                            // The sequence number is drawn just before this, after the quantity
                            // checks, so an item refused by them does not use one up.
                            m.Incluir();
                        } catch (const std::exception& e) {
                            // As with the summary, the log entry comes before the replacement,
                            // since m refers to the object about to be destroyed.
                            RegistrarFalha(m, MensagemExcecao(e));
                            movto = TNegocioPtr<TClasseNegocio>(
                                TClasseNegocio::Novo<TMovtoECF>(FConexaoServidor, nullptr));
                        }
                        RodarEventos();
                    }
                }
            }
        } catch (const std::exception&) {
            // The rest of this unit's work is left; the next unit goes on.
        }
    }
}
