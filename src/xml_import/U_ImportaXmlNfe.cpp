#include "U_ImportaXmlNfe.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <system_error>

#include "U_AlivioMemoria.h"
#include "U_CadastroExclusivo.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"
#include "U_DM_Dados.h"
#include "U_DoctoEx.h"
#include "U_DocumentoXml.h"
#include "U_EDoctoFiscal.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_ExameXml.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportacaoParalela.h"
#include "U_LeituraAntecipada.h"
#include "U_MovtoECF.h"
#include "U_NotaFiscal.h"
#include "U_ProcessoServidor.h"
#include "U_TextoXml.h"
#include "U_XmlPreparado.h"

namespace {

// A folder path without its trailing separator.
QString SemSeparadorFinal(const QString& Pasta) {
    const QString aparada = TextoXml::Aparar(Pasta);
    if (aparada.endsWith(QLatin1Char('\\')) || aparada.endsWith(QLatin1Char('/')))
        return aparada.chopped(1);
    return Pasta;
}

// Whether the failure means the server is gone: the run cannot go on.
bool ConexaoPerdida(const std::exception& e) {
    if (const auto* erro = dynamic_cast<const EErroServidorBD*>(&e);
        erro != nullptr && erro->Erro().ConexaoPerdida)
        return true;
    // The connection's text when a transaction died with the session.
    return MensagemExcecao(e).contains(QStringLiteral("A conexão com o servidor caiu"));
}

}  // namespace

TImportaXmlNfe::TImportaXmlNfe(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent),
      FversaoXml(QStringLiteral("v2.0")),
      FTipoDoXml(QStringLiteral("NFe")),
      FListaDeEstabelecimento(std::make_unique<TClientDataSet>()) {
    if (DM_Dados != nullptr)
        FCnpjLicenca = DM_Dados->DadosLogin.chave_licenca;
}

TImportaXmlNfe::~TImportaXmlNfe() {
    if (FDocEx != nullptr) {
        FDocEx->Liberar();
        delete FDocEx;
    }
}

QString TImportaXmlNfe::MoverPara(const QString& Subpasta, const QString& Pasta,
                                  const QString& NomeArquivo) {
    const QDir origem(SemSeparadorFinal(Pasta));
    const QString destino = origem.filePath(Subpasta);
    const QString alvo = QDir(destino).filePath(NomeArquivo);
    const QString fonte = origem.filePath(NomeArquivo);
    // The subfolder is there and holds no file of the name after the first file of a run: the
    // file goes straight; a rename refused (no subfolder, a file of the name there) leaves
    // everything as it was, and the subfolder is made and the old file removed first.
    if (!QFile::rename(fonte, alvo)) {
        QDir().mkpath(destino);
        if (QFile::exists(alvo))
            QFile::remove(alvo);
        QFile::rename(fonte, alvo);
    }
    return destino + QLatin1Char('/');
}

QString TImportaXmlNfe::MoverParaProcessado(const QString& Pasta, const QString& NomeArquivo) {
    return MoverPara(QStringLiteral("Processado"), Pasta, NomeArquivo);
}

QString TImportaXmlNfe::MoverParaCanceladas(const QString& Pasta, const QString& NomeArquivo) {
    return MoverPara(QStringLiteral("Canceladas"), Pasta, NomeArquivo);
}

QString TImportaXmlNfe::MoverParaInvalidos(const QString& Pasta, const QString& NomeArquivo) {
    return MoverPara(QStringLiteral("Invalidos"), Pasta, NomeArquivo);
}

QString TImportaXmlNfe::MoverParaNaoImportados(const QString& Pasta, const QString& NomeArquivo) {
    return MoverPara(QStringLiteral("NaoImportados"), Pasta, NomeArquivo);
}

void TImportaXmlNfe::GravarLinhaResultado(const QString& Texto, const QString& Pasta,
                                          const QString& NomeArquivoLog) {
    GravarLog(tlAlerta, Texto, true, NomeArquivoLog, Pasta);
    GravarLog(tlAlerta, Texto, true);
}

void TImportaXmlNfe::CarregarEstabelecimentos() {
    FConexaoServidor->AbrirSQL(
        QStringLiteral(
            "SELECT cod_festabelecimento FROM TAB_FESTABELECIMENTO WHERE cod_fcontribuinte=") +
            TConexaoServidor::Texto(FContribuinte),
        *FListaDeEstabelecimento);
}

bool TImportaXmlNfe::EstabelecimentoValido(const QString& estabelecimento) const {
    if (estabelecimento == FContribuinte)
        return true;
    TClientDataSet& lista = *FListaDeEstabelecimento;
    if (!lista.Active())
        return false;
    for (lista.First(); !lista.Eof(); lista.Next())
        if (lista.FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))
                ->AsString()
                .compare(estabelecimento, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TImportaXmlNfe::PegaListaXml(const QString& RepositorioXml, QStringList& Lista) {
    Lista.clear();
    const QDir pasta(SemSeparadorFinal(RepositorioXml));
    const QFileInfoList entradas = pasta.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& e : entradas)
        if (e.fileName().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            Lista << e.fileName();
}

bool TImportaXmlNfe::LoadFromFile(const QString& CaminhoArquivoXml) {
    return AplicarLeitura(CaminhoArquivoXml, nullptr);
}

bool TImportaXmlNfe::AplicarLeitura(const QString& CaminhoArquivoXml,
                                    std::unique_ptr<TXmlPreparado> Preparado) {
    const QFileInfo info(CaminhoArquivoXml);
    if (!info.exists()) {
        GravarLog(tlAlerta,
                  QStringLiteral("DIRETÓRIO REPOSITÓRIO ESPECIFICADO NÃO EXISTE(") + info.path() +
                      QLatin1Char(')'),
                  true);
        return false;
    }
    // A file read ahead is taken as read only while it is still the file read; otherwise, and
    // for a single file, it is read here.
    if (Preparado == nullptr || Preparado->Caminho != CaminhoArquivoXml || !Preparado->Atual(info))
        Preparado = TXmlPreparado::Preparar(CaminhoArquivoXml);
    const TXmlPreparado& lido = *Preparado;
    // An NF-e, its cancellation or a cancellation event comes with its holder read.
    if (lido.Nota != nullptr)
        FNotaFiscal = std::move(Preparado->Nota);
    TNotaFiscal& nota = *FNotaFiscal;
    const auto limpar = qScopeGuard([this, &nota] {
        FChaveCanc.clear();
        FEstabelecimento.clear();
        FNCupomCanc.clear();
        nota.Xml = nullptr;
    });
    try {
        FPathArquivoXml = CaminhoArquivoXml;
        nota.Xml = this;
        // Nothing is read from a file that cannot be read or that the parser refuses.
        if (lido.Erro)
            std::rethrow_exception(lido.Erro);
        const TExameXml& exame = lido.Exame;
        const int tipo = lido.Tipo;
        // A CT-e must be authorised by its protocol and signed, as an NF-e must.
        if (tipo == 1 && !lido.CancelamentoCTe() &&
            (!exame.RecusaProtocolo().isEmpty() || !exame.Assinado)) {
            const QString recusa = exame.Protocolo ? exame.RecusaProtocolo() : QString();
            nota.TipoDE = tipo;
            nota.ErroEstrutura = true;
            GravarLinhaResultado(
                (exame.RecusaProtocolo().isEmpty() ? QStringLiteral("CTE NÃO ASSINADA | CTe")
                                                   : QStringLiteral("CTE NÃO AUTORIZADA | CTe")) +
                    TExameXml::ChaveDoId(exame.Id) + QStringLiteral(" | ") + info.fileName() +
                    (recusa.isEmpty() ? QString() : QStringLiteral(" --> ") + recusa),
                MoverParaInvalidos(info.path(), info.fileName()),
                QStringLiteral("XML_Invalidos.txt"));
            return true;
        }
        nota.TipoDE = tipo;
        nota.NFRepositorio = CaminhoArquivoXml;
        nota.NFNomeXML = info.fileName();

        switch (tipo) {
            case 0:
            case 2:
                // Read with the file; a document the reading could not take is filed here.
                if (nota.ErroEstrutura)
                    nota.ArquivarErroEstrutura(this);
                break;
            case 1:
                // A CT-e cancellation (its root, an infCanc element or the event 110111) is
                // applied to the stored CT-e of its key, as an NF-e's is.
                nota.NfeCancelada = lido.CancelamentoCTe();
                if (!nota.NfeCancelada)
                    LerXMLCte(CaminhoArquivoXml);
                else if (nota.ErroEstrutura)
                    nota.ArquivarErroEstrutura(this);
                else
                    CancelarArquivoLido(
                        info.path(), info.fileName(),
                        QStringLiteral(
                            "XML SEM PROTOCOLO DE CANCELAMENTO (procCancCTe) | ID | CTe"));
                break;
            default:
                // The key, coupon and establishment of a cancellation are read from the parsed
                // document by the CF-e reading.
                FNfeCancelada = exame.Raiz == QLatin1String("CFeCanc");
                LerXMLCfe(CaminhoArquivoXml);
                break;
        }
    } catch (const EVorstalException& e) {
        GravarLog(tlErro,
                  e.Message + QStringLiteral("----> ") + CaminhoArquivoXml + QStringLiteral(" | ") +
                      e.Message2,
                  true);
        throw;
    }
    return true;
}

void TImportaXmlNfe::CancelarArquivoLido(const QString& Pasta, const QString& Nome,
                                         const QString& SemProtocolo) {
    const TInfCanc& canc = *FNotaFiscal->NfeCanc;
    // Only a cancellation the authority registered changes a stored document; any other is
    // filed aside, its line naming the status and text of its reply, or the reply missing.
    if (canc.ProcCancNfe)
        CancelarNfeArquivo(canc.chNFe, Pasta, Nome);
    else
        GravarLinhaResultado(SemProtocolo + canc.chNFe + QStringLiteral(" | ") + Nome +
                                 QStringLiteral(" --> ") + canc.Recusa,
                             MoverParaCanceladas(Pasta, Nome),
                             QStringLiteral("XML_Canceladas.txt"));
}

bool TImportaXmlNfe::RecusarDuplicado(const QString& Pasta, const QString& Nome) {
    const QString chave = FNotaFiscal->NFE->infNFe->ID;
    if (FNotaFiscal->NfeCancelada || !NFeJaEscriturada(chave))
        return false;
    const QString texto =
        QStringLiteral("XML PROCESSADA LOG | NFe") + chave + QStringLiteral(" | ") + Nome;
    const QString destino = MoverParaNaoImportados(Pasta, Nome);
    GravarLog(tlAlerta, texto, true);
    GravarLog(tlAlerta, texto + QStringLiteral(" --> Documento já Cadastrado"), true,
              QStringLiteral("XML_Não_Processados.txt"), destino);
    return true;
}

void TImportaXmlNfe::ImportarArquivoPasta(const QString& Pasta, const QString& Nome,
                                          std::unique_ptr<TXmlPreparado> Preparado) {
    if (!AplicarLeitura(Pasta + QLatin1Char('/') + Nome, std::move(Preparado)))
        return;
    TNotaFiscal& nota = *FNotaFiscal;
    // The reading already filed a document it could not read.
    if (nota.ErroEstrutura)
        return;
    switch (nota.TipoDE) {
        case 0:
            if (!EstabelecimentoValido(nota.NFE->Emit->CNPJCPF)) {
                GravarEntrada();
            } else {
                // An own-issue document registers its recipient, units and products.
                const TCadastroExclusivo exclusivo(FCadastrosExclusivos);
                if (!RecusarDuplicado(Pasta, Nome))
                    Gravar();
            }
            break;
        case 2:
            CancelarArquivoLido(
                Pasta, Nome,
                QStringLiteral("XML SEM PROTOCOLO DE CANCELAMENTO (procEventoNFe) | ID | NFe"));
            break;
        default:
            break;
    }
}

void TImportaXmlNfe::TratarFalhaArquivo(const QString& Pasta, const QString& Nome,
                                        const std::exception& e) {
    const QString mensagem = MensagemExcecao(e);
    const auto* vorstal = dynamic_cast<const EVorstalException*>(&e);
    const QString detalhe = vorstal != nullptr ? vorstal->Message2 : QString();
    GravarLog(tlErro,
              mensagem + QStringLiteral("----> ") + Pasta + QLatin1Char('/') + Nome +
                  QStringLiteral(" | ") + detalhe,
              true);
    if (FConexaoServidor != nullptr && FConexaoServidor->InTransaction())
        FConexaoServidor->RollBackTransaction();
    if (dynamic_cast<const EEstruturaXml*>(&e) != nullptr) {
        ArquivarEstruturaInvalida(Pasta, Nome, detalhe);
        return;
    }
    QString destino;
    if (QFile::exists(QDir(Pasta).filePath(Nome)))
        destino = MoverParaNaoImportados(Pasta, Nome);
    else
        destino = QDir(Pasta).filePath(QStringLiteral("NaoImportados")) + QLatin1Char('/');
    GravarLinhaResultado(
        QStringLiteral("XML NÃO IMPORTADO | ") + Nome + QStringLiteral(" --> ") + mensagem, destino,
        QStringLiteral("XML_Não_Processados.txt"));
}

void TImportaXmlNfe::ArquivarEstruturaInvalida(const QString& Pasta, const QString& Nome,
                                               const QString& Motivo) {
    const QString destino =
        QFile::exists(QDir(Pasta).filePath(Nome))
            ? MoverParaInvalidos(Pasta, Nome)
            : QDir(Pasta).filePath(QStringLiteral("Invalidos")) + QLatin1Char('/');
    GravarLinhaResultado(QStringLiteral("XML COM ERRO NA ESTRUTURA | ") + Nome +
                             (Motivo.isEmpty() ? QString() : QStringLiteral(" --> ") + Motivo),
                         destino, QStringLiteral("XML_Invalidos.txt"));
}

QString TImportaXmlNfe::SessaoServidor() {
    return ProcessoServidor::DaSessao(*FConexaoServidor);
}

void TImportaXmlNfe::IniciarDocumento() {
    FSessaoDocumento.clear();
    if (FConexaoServidor == nullptr)
        return;
    // A session the server ended while the run was idle is replaced here, before the document
    // starts: nothing of the document was on it.
    FSessaoDocumento = SessaoServidor();
}

bool TImportaXmlNfe::SessaoDocumentoPerdida() {
    if (FConexaoServidor == nullptr || FSessaoDocumento.isEmpty())
        return false;
    if (!FConexaoServidor->Conectado())
        return true;
    try {
        return SessaoServidor() != FSessaoDocumento;
    } catch (const std::exception&) {
        // The session cannot even answer: its transaction is gone.
        return true;
    }
}

void TImportaXmlNfe::VerificarSessaoDocumento() {
    if (!SessaoDocumentoPerdida())
        return;
    TErroServidor erro;
    erro.Mensagem = QStringLiteral(
        "A conexão com o servidor caiu durante a importação do documento; o documento não foi "
        "gravado e o arquivo ficou na pasta.");
    erro.ConexaoPerdida = true;
    throw EErroServidorBD(erro);
}

void TImportaXmlNfe::EsquecerRodada() {
    FMemoriaEscritaEntrada.reset();
    FNcmsCadastrados.clear();
    FParticipantesCadastrados.clear();
}

int TImportaXmlNfe::ImportadoresPadrao() {
    // Each importer keeps a server process busy about as much as itself: half the cores.
    return std::clamp(QThread::idealThreadCount() / 2, 1, 4);
}

void TImportaXmlNfe::ImportaPastaXml(const QString& RepositorioXml) {
    const QString pasta = SemSeparadorFinal(RepositorioXml);
    QStringList lista;
    PegaListaXml(pasta, lista);
    if (FImportadores > 1 && TImportacaoParalela(*this, FImportadores).Importar(pasta, lista))
        return;
    ImportarLista(pasta, lista);
}

void TImportaXmlNfe::ImportarLista(const QString& pasta, const QStringList& lista) {
    // The run's period answers and register lookups, which no document of it changes.
    EsquecerRodada();
    FMemoriaEscritaEntrada = std::make_shared<TMemoriaEscrita>();
    const auto esquecer = qScopeGuard([this] { EsquecerRodada(); });
    const AlivioMemoria::TRodada rodada;
    // The next files are read while this thread stores one; every outcome stays here, in order.
    std::unique_ptr<TLeituraAntecipada> antecipada;
    try {
        if (FLeituraAntecipada > 0)
            antecipada =
                std::make_unique<TLeituraAntecipada>(pasta, lista, FLeituraAntecipada, thread());
    } catch (const std::system_error&) {
        // No thread to be had: each file is read in its turn.
    }
    for (qsizetype i = 0; i < lista.size() && !FCancelarProcesso; ++i) {
        FNotaFiscal = std::make_unique<TNotaFiscal>();
        try {
            const TCadastroExclusivo exclusivo(FArquivosExclusivos.contains(lista[i]));
            IniciarDocumento();
            ImportarArquivoPasta(pasta, lista[i],
                                 antecipada != nullptr ? antecipada->Tomar(i) : nullptr);
        } catch (const std::exception& e) {
            if (ConexaoPerdida(e) || SessaoDocumentoPerdida()) {
                // The document is undone and its file stays for the next run, which this
                // failure ends.
                FNotaFiscal.reset();
                if (FConexaoServidor != nullptr && FConexaoServidor->InTransaction())
                    FConexaoServidor->RollBackTransaction();
                GravarLog(tlErro,
                          QStringLiteral("XML NÃO IMPORTADO | ") + lista[i] +
                              QStringLiteral(" --> ") + MensagemExcecao(e),
                          true);
                throw;
            }
            TratarFalhaArquivo(pasta, lista[i], e);
        }
        FNotaFiscal.reset();
        FQtdArqProc = int(i + 1);
        PlanejarDeNovo(FQtdArqProc);
        AlivioMemoria::Aliviar();
    }
}

void TImportaXmlNfe::PlanejarDeNovo(int Importados) {
    // Each document is staged, read back, booked and deleted, so the staged tables hold almost
    // nothing live and grow only by the dead rows the run leaves. The server makes the plan it
    // keeps for a statement at its sixth run, on the run's first documents, when those tables
    // are a few pages that a full scan reads at once; no change of structure or statistics
    // replaces it, and every document after that scans all the dead rows before it. Planned
    // again as the run doubles, up to where the tables are past that size whatever the
    // documents, the reads and the deletion go by their indexes.
    constexpr int kPrimeiro = 16, kUltimo = 1024;
    if (FConexaoServidor != nullptr && Importados >= kPrimeiro && Importados <= kUltimo &&
        (Importados & (Importados - 1)) == 0)
        FConexaoServidor->PlanejarDeNovo();
}

void TImportaXmlNfe::ImportarXml(const QString& Xml) {
    FNotaFiscal = std::make_unique<TNotaFiscal>();
    const QFileInfo info(Xml);
    try {
        IniciarDocumento();
        if (LoadFromFile(Xml) && !FNotaFiscal->ErroEstrutura &&
            (FNotaFiscal->TipoDE == 0 || FNotaFiscal->TipoDE == 2)) {
            // Documents of other emitters, and cancellation files, which name none, go through
            // the staging entry; a cancellation event is left as it was.
            if (!EstabelecimentoValido(FNotaFiscal->NFE->Emit->CNPJCPF)) {
                if (FNotaFiscal->TipoDE == 0)
                    GravarEntrada();
            } else if (!RecusarDuplicado(info.path(), info.fileName()))
                Gravar();
        }
    } catch (const EEstruturaXml& e) {
        ArquivarEstruturaInvalida(info.path(), info.fileName(), e.Message2);
    } catch (const EVorstalException& e) {
        GravarLog(tlErro,
                  e.Message + QStringLiteral("----> ") + FPathArquivoXml + QStringLiteral(" | ") +
                      e.Message2,
                  true);
    } catch (...) {
        FNotaFiscal.reset();
        throw;
    }
    FNotaFiscal.reset();
    FQtdArqProc = 1;
    AlivioMemoria::Aliviar();
}

void TImportaXmlNfe::ImportarCanceladas(const QString& RepositorioXml) {
    const QString pasta = SemSeparadorFinal(RepositorioXml);
    const QDir canceladas(QDir(pasta).filePath(QStringLiteral("Canceladas")));
    if (!canceladas.exists())
        return;
    QStringList lista;
    PegaListaXml(canceladas.path(), lista);
    for (const QString& nome : lista) {
        const QString alvo = QDir(pasta).filePath(nome);
        if (!QFile::exists(alvo))
            QFile::rename(canceladas.filePath(nome), alvo);
    }
    ImportaPastaXml(pasta);
}

void TImportaXmlNfe::MostrarLogs(TClientDataSet* cds) {
    if (cds->Active()) {
        cds->EmptyDataSet();
        cds->Close();
    }
    TEspelhamentoLogLedravon espelho(FConexaoServidor, FContribuinte);
    if (FConexaoServidor->ExecSQLExiste(espelho.SQLExistemLogs(tfsSomenteXML)))
        FConexaoServidor->AbrirSQL(espelho.SQLLogsExistentes(tfsSomenteXML), cds);
}

void TImportaXmlNfe::CriarDataSetDataMaxMin() {
    FDataSet = std::make_unique<TClientDataSet>();
    FDataSet->FieldDefs().Add(QStringLiteral("DATA_MAX"), ftDateTime, 0);
    FDataSet->FieldDefs().Add(QStringLiteral("DATA_MIN"), ftDateTime, 0);
    FDataSet->CreateDataSet();
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    FDataSet->Append();
    FDataSet->FieldByName(QStringLiteral("DATA_MAX"))->SetValue(zero);
    FDataSet->FieldByName(QStringLiteral("DATA_MIN"))->SetValue(zero);
    FDataSet->Post();
}

void TImportaXmlNfe::DestruirDataSetDataMaxMin() {
    FDataSet.reset();
}
