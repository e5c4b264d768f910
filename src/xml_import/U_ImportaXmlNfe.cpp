#include "U_ImportaXmlNfe.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "U_AlivioMemoria.h"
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
#include "U_MovtoECF.h"
#include "U_NotaFiscal.h"
#include "U_ProcessoServidor.h"
#include "U_TextoXml.h"

namespace {

// A folder path without its trailing separator.
QString SemSeparadorFinal(const QString& Pasta) {
    const QString aparada = TextoXml::Aparar(Pasta);
    if (aparada.endsWith(QLatin1Char('\\')) || aparada.endsWith(QLatin1Char('/')))
        return aparada.chopped(1);
    return Pasta;
}

// The document of a text holding one or more of them, one after another: the last piece cut at
// the outer closing tag (or, without one, at the inner one); empty when the text has no inner
// closing tag. Text after the last closing tag is ignored.
QString CortarDocumento(const QString& Texto, const QString& Interna, const QString& Externa,
                        Qt::CaseSensitivity Caso) {
    QString resto = Texto;
    QString peca;
    for (;;) {
        const qsizetype interna = resto.indexOf(Interna, 0, Caso);
        if (interna < 0)
            break;
        const qsizetype externa = resto.indexOf(Externa, 0, Caso);
        const qsizetype fim = externa >= 0 ? externa + Externa.size() : interna + Interna.size();
        peca = resto.left(fim);
        resto = TextoXml::Aparar(resto.mid(fim));
    }
    return peca;
}

// Whether the failure means the server is gone: the run cannot go on.
bool ConexaoPerdida(const std::exception& e) {
    if (const auto* erro = dynamic_cast<const EErroServidorBD*>(&e);
        erro != nullptr && erro->Erro().ConexaoPerdida)
        return true;
    // The connection's text when a transaction died with the session.
    return MensagemExcecao(e).contains(QStringLiteral("A conexão com o servidor caiu"));
}

bool CancelamentoCTe(const TExameXml& Exame) {
    return Exame.Raiz == QLatin1String("procCancCTe") || Exame.Raiz == QLatin1String("cancCTe");
}

// The kind of document by its root element: 0 NF-e (or its cancellation), 1 CT-e, 2 NF-e
// cancellation event, 3 CF-e. Other events and other roots are refused.
int TipoDocumento(const TExameXml& Exame) {
    const QString& raiz = Exame.Raiz;
    const auto e = [&raiz](const char* Nome) { return raiz == QLatin1String(Nome); };
    if (e("nfeProc") || e("NFe") || e("procCancNFe") || e("cancNFe"))
        return 0;
    if (e("cteProc") || e("CTe") || CancelamentoCTe(Exame))
        return 1;
    if (e("CFe") || e("CFeCanc"))
        return 3;
    const bool eventoCTe = e("procEventoCTe") || e("eventoCTe");
    if (!eventoCTe && (e("procEventoNFe") || e("evento")) &&
        Exame.TpEvento == QLatin1String("110111"))
        return 2;
    if (eventoCTe || e("procEventoNFe") || e("evento"))
        throw EVorstalException(
            QStringLiteral("O arquivo é um evento %1 (tipo %2), não um documento fiscal: "
                           "eventos não são importados.")
                .arg(eventoCTe ? QStringLiteral("de CT-e") : QStringLiteral("de NF-e"),
                     Exame.TpEvento));
    throw EVorstalException(
        QStringLiteral("O arquivo não é uma NF-e, um CT-e nem um CF-e: elemento raiz <%1>.")
            .arg(raiz));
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
    QDir().mkpath(destino);
    const QString alvo = QDir(destino).filePath(NomeArquivo);
    if (QFile::exists(alvo))
        QFile::remove(alvo);
    QFile::rename(origem.filePath(NomeArquivo), alvo);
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
    const QFileInfo info(CaminhoArquivoXml);
    if (!info.exists()) {
        GravarLog(tlAlerta,
                  QStringLiteral("DIRETÓRIO REPOSITÓRIO ESPECIFICADO NÃO EXISTE(") + info.path() +
                      QLatin1Char(')'),
                  true);
        return false;
    }
    TNotaFiscal& nota = *FNotaFiscal;
    try {
        FPathArquivoXml = CaminhoArquivoXml;
        QFile arquivo(CaminhoArquivoXml);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw EVorstalError(
                QStringLiteral("Não foi possível ler o arquivo ") + CaminhoArquivoXml,
                arquivo.errorString());
        // Lines joined, each followed by CR LF, whatever the file's own line ends.
        const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
        QString texto;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (i == linhas.size() - 1 && linhas[i].isEmpty())
                break;
            QString linha = linhas[i];
            if (linha.endsWith(QLatin1Char('\r')))
                linha.chop(1);
            texto += linha + QStringLiteral("\r\n");
        }
        nota.Xml = this;
        const QString minusculo = TextoXml::Minusculas(texto);
        // Nothing is read from a file the parser refuses.
        const TExameXml exame = TExameXml::Examinar(texto);
        const int tipo = TipoDocumento(exame);
        if (tipo == 1 && !exame.Protocolo && !CancelamentoCTe(exame)) {
            // A CT-e without its authorisation protocol, like an NF-e without one.
            nota.TipoDE = tipo;
            nota.ErroEstrutura = true;
            GravarLinhaResultado(QStringLiteral("CTE NÃO AUTORIZADA | CTe") + exame.Id.mid(3) +
                                     QStringLiteral(" | ") + info.fileName(),
                                 MoverParaInvalidos(info.path(), info.fileName()),
                                 QStringLiteral("XML_Invalidos.txt"));
            FChaveCanc.clear();
            FEstabelecimento.clear();
            FNCupomCanc.clear();
            nota.Xml = nullptr;
            return true;
        }
        nota.TipoDE = tipo;
        nota.NFRepositorio = CaminhoArquivoXml;
        nota.NFNomeXML = info.fileName();

        switch (tipo) {
            case 0:
                nota.NfeCancelada = false;
                if (minusculo.contains(QLatin1String("<proccancnfe")) ||
                    minusculo.contains(QLatin1String("<cancnfe")) ||
                    minusculo.contains(QLatin1String("<infcanc"))) {
                    nota.NfeCancelada = true;
                    nota.LerXml(CortarDocumento(texto, QStringLiteral("</cancNFe>"),
                                                QStringLiteral("</procCancNFe>"),
                                                Qt::CaseSensitive));
                } else {
                    const QString documento =
                        CortarDocumento(texto, QStringLiteral("</NFe>"),
                                        QStringLiteral("</nfeProc>"), Qt::CaseSensitive);
                    nota.ExameTexto = exame.ValeParaInicio(texto, documento) ? &exame : nullptr;
                    const auto esquecer = qScopeGuard([&nota] { nota.ExameTexto = nullptr; });
                    nota.LerXml(documento);
                }
                break;
            case 1:
                // A CT-e cancellation is neither stored nor moved.
                nota.NfeCancelada =
                    CancelamentoCTe(exame) || minusculo.contains(QLatin1String("<infcanc"));
                if (!nota.NfeCancelada)
                    LerXMLCte(CaminhoArquivoXml);
                break;
            case 2:
                nota.NfeCancelada = true;
                nota.LerXml(CortarDocumento(texto, QStringLiteral("</proceventonfe>"),
                                            QStringLiteral("</proceventonfe>"),
                                            Qt::CaseInsensitive));
                break;
            default:
                // The key, coupon and establishment of a cancellation are read from the parsed
                // document by the CF-e reading.
                FNfeCancelada = exame.Raiz == QLatin1String("CFeCanc");
                LerXMLCfe(CaminhoArquivoXml);
                break;
        }
    } catch (const EVorstalException& e) {
        FChaveCanc.clear();
        FEstabelecimento.clear();
        FNCupomCanc.clear();
        nota.Xml = nullptr;
        GravarLog(tlErro,
                  e.Message + QStringLiteral("----> ") + CaminhoArquivoXml + QStringLiteral(" | ") +
                      e.Message2,
                  true);
        throw;
    } catch (...) {
        FChaveCanc.clear();
        FEstabelecimento.clear();
        FNCupomCanc.clear();
        nota.Xml = nullptr;
        throw;
    }
    FChaveCanc.clear();
    FEstabelecimento.clear();
    FNCupomCanc.clear();
    nota.Xml = nullptr;
    return true;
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

void TImportaXmlNfe::ImportarArquivoPasta(const QString& Pasta, const QString& Nome) {
    if (!LoadFromFile(Pasta + QLatin1Char('/') + Nome))
        return;
    TNotaFiscal& nota = *FNotaFiscal;
    // The reading already filed a document it could not read.
    if (nota.ErroEstrutura)
        return;
    switch (nota.TipoDE) {
        case 0:
            if (!EstabelecimentoValido(nota.NFE->Emit->CNPJCPF))
                GravarEntrada();
            else if (!RecusarDuplicado(Pasta, Nome))
                Gravar();
            break;
        case 2:
            CancelarNfeArquivo(nota.NfeCanc->chNFe, Pasta, Nome);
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

void TImportaXmlNfe::ImportaPastaXml(const QString& RepositorioXml) {
    const QString pasta = SemSeparadorFinal(RepositorioXml);
    QStringList lista;
    PegaListaXml(pasta, lista);
    // The run's period answers and register lookups, which no document of it changes.
    EsquecerRodada();
    FMemoriaEscritaEntrada = std::make_shared<TMemoriaEscrita>();
    const auto esquecer = qScopeGuard([this] { EsquecerRodada(); });
    const AlivioMemoria::TRodada rodada;
    for (qsizetype i = 0; i < lista.size() && !FCancelarProcesso; ++i) {
        FNotaFiscal = std::make_unique<TNotaFiscal>();
        try {
            IniciarDocumento();
            ImportarArquivoPasta(pasta, lista[i]);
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
        AlivioMemoria::Aliviar();
    }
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
