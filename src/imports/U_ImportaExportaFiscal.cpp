#include "U_ImportaExportaFiscal.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_EstatisticasDocumentos.h"
#include "U_ExameArquivoTexto.h"
#include "U_LayOut0401.h"
#include "U_LayOutIntegracaoFiscal.h"
#include "U_LayOutZQ00.h"
#include "U_LayOutZQ01.h"
#include "U_LayOutZQ02.h"
#include "U_LayOutZQ03.h"
#include "U_LayOutZQ04.h"
#include "U_LayOutZQ05.h"
#include "U_LayOutZQ06.h"
#include "U_LayOutZQ07.h"
#include "U_LayOutZQ08.h"
#include "U_LayOutZQ09.h"
#include "U_LayOutZQ10.h"
#include "U_LayOutZQ11.h"
#include "U_LayOutZQ50.h"
#include "U_OutrasIcmsItem.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// Step title and percentage shown while a record type is read, in the order of the types.
struct TPassoLeitura {
    const char* Titulo;
    const char* Percentual;
};

const TPassoLeitura kPassosLeitura[] = {
    {"ZQ00 - Identificação Arquivo", "0"},
    {"ZQ01 - Unidades(Medida)", "10"},
    {"ZQ02 - Estabelecimentos", "20"},
    {"ZQ03 - Participantes", "30"},
    {"ZQ04 - Produtos", "40"},
    {"0401 - GTIN", "50"},
    {"ZQ05 - Doctos Fiscais", "60"},
    {"ZQ06 - Doctos Fiscais Itens", "70"},
    {"ZQ07 - Reduções Z", "80"},
    {"ZQ08 - Movimentos ECF", "99"},
    {"ZQ09 - Complemento NF Importação", "99"},
    {"ZQ10 - Demais Documentos", "99"},
    {"ZQ11 - Itens de Demais Documentos", "99"},
    {"ZQ50 - Posição de Inventário", "99"},
};

// Percentage reached after each step of the second pass, from ZQ01 to ZQ50.
const char* const kPercentuaisGravacao[] = {"5",  "10", "20", "30", "40", "50", "60",
                                            "70", "80", "85", "90", "95", "100"};

// The lines of every record type share one transaction, committed at this many lines or after
// this long, whichever comes first: what a lost connection or a crash can take with it.
constexpr int kLinhasPorTransacao = 5000;
constexpr int kMilissegundosPorTransacao = 2000;

bool RecebeChaveEscrita(TTipoPocessamentoFiscal t) {
    return t == tpfZQ05 || t == tpfZQ06 || t == tpfZQ10 || t == tpfZQ11;
}

}  // namespace

TImportaExportaFiscal::TImportaExportaFiscal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent) {
    FLayouts = {TLayoutBase::Criar<TLayOutZQ00>(), TLayoutBase::Criar<TLayOutZQ01>(),
                TLayoutBase::Criar<TLayOutZQ02>(), TLayoutBase::Criar<TLayOutZQ03>(),
                TLayoutBase::Criar<TLayOutZQ04>(), TLayoutBase::Criar<TLayOut0401>(),
                TLayoutBase::Criar<TLayOutZQ05>(), TLayoutBase::Criar<TLayOutZQ06>(),
                TLayoutBase::Criar<TLayOutZQ07>(), TLayoutBase::Criar<TLayOutZQ08>(),
                TLayoutBase::Criar<TLayOutZQ09>(), TLayoutBase::Criar<TLayOutZQ10>(),
                TLayoutBase::Criar<TLayOutZQ11>(), TLayoutBase::Criar<TLayOutZQ50>()};
    for (auto& l : FLayouts) {
        l->SetGravarLote(false);
        l->SetLinhasPorLote(FLinhasPorLote);
        l->SetTipoSeparadorCampos(QStringLiteral("|"));
        l->SetTipoInicializadorLinha(QString());
        l->SetTipoFinalizadorLinha(QString());
    }
    // The storing layouts share one transaction, their lines reaching the server in file order
    // (a document before its items): a record type's change commits nothing.
    TLayoutBase& primeiro = *FLayouts[1];
    primeiro.SetLinhasPorTransacao(kLinhasPorTransacao);
    primeiro.SetMilissegundosPorTransacao(kMilissegundosPorTransacao);
    for (std::size_t i = 2; i < FLayouts.size(); ++i)
        FLayouts[i]->CompartilharGrupo(primeiro);
    // Participants, products and documents are pointed at by the lines after them in the file.
    for (const TTipoPocessamentoFiscal t : {tpfZQ03, tpfZQ04, tpfZQ05, tpfZQ10})
        FLayouts[std::size_t(t)]->SetAcompanharEstatisticas(true);
    // Nothing in the file points at a document's items: their bulk copy waits while the
    // documents go ahead, so a document and its items do not cost a round trip each.
    FLayouts[std::size_t(tpfZQ06)]->SetCopiaPodeAguardar(true);
}

TImportaExportaFiscal::~TImportaExportaFiscal() = default;

TLayoutBase* TImportaExportaFiscal::Layout(int Tipo) const {
    return Tipo >= 0 && Tipo < kRegistros ? FLayouts[std::size_t(Tipo)].get() : nullptr;
}

void TImportaExportaFiscal::SetZQConector(TZQConector* v) {
    FZQConector = v;
    for (std::size_t i = 1; i < FLayouts.size(); ++i)
        FLayouts[i]->SetZQConector(v);
}

void TImportaExportaFiscal::Setcnpj_licenca(const QString& v) {
    TImportaExportaBase::Setcnpj_licenca(v);
    for (auto& l : FLayouts)
        l->Setcnpj_licenca(v);
}

void TImportaExportaFiscal::SetDataFimMesCompetencia(const TDateTime& v) {
    FDataFimMesCompetencia = v;
    for (auto& l : FLayouts)
        l->SetDataFimMesCompetencia(v);
}

void TImportaExportaFiscal::CredencialArquivo(const QString& FileName,
                                              THeader_ZQ00& recCred) const {
    recCred = THeader_ZQ00();
    QFile arquivo(FileName);
    if (!arquivo.open(QIODevice::ReadOnly))
        return;
    const QString linha = QString::fromLatin1(arquivo.readLine()).trimmed();
    arquivo.close();
    if (linha.isEmpty())
        return;
    QStringList v;
    FLayouts[0]->Split(QStringLiteral("|"), linha, v);
    const auto valor = [&v](int i) { return i < v.size() ? v[i] : QString(); };
    const auto data = [](const QString& d) {
        return d.mid(0, 2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4);
    };
    recCred.REG = valor(0);
    recCred.COD_FCONTRIBUINTE = valor(1);
    recCred.DTA_INI_COMP_ARQ = data(valor(2));
    recCred.DTA_FIM_COMP_ARQ = data(valor(3));
    recCred.COD_FSISTEMA = valor(4);
}

QString TImportaExportaFiscal::RecusaCabecalho(const QString& FileName,
                                               const THeader_ZQ00& recCred) {
    if (recCred.REG == QLatin1String("ZQ00"))
        return QString();
    if (!QFileInfo(FileName).isFile() || !TExameArquivoTexto::Examinar(FileName).ComTexto)
        return MensagemArquivoVazio(FileName);
    return MensagemSemCabecalho();
}

void TImportaExportaFiscal::Progresso(const QString& Ponto, const QString& Perc) {
    if (PontoProcessamento)
        *PontoProcessamento = Ponto;
    if (PercProcessamento && !Perc.isNull())
        *PercProcessamento = Perc;
}

void TImportaExportaFiscal::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    // The header comes first: it names the taxpayer every row must belong to.
    if (!FCabecalhoLido && !Linha.startsWith(QLatin1String("ZQ00")))
        throw EVorstalErrorIntegration(MensagemSemCabecalho());
    const TTipoPocessamentoFiscal tipo =
        TiposFiscais::StringToTipoProcessamentoFiscal(Linha.left(4));
    Progresso(QStringLiteral("Importação"));
    if (tipo == tpfZQ99)
        return;
    if (tipo != tpfZQ00)
        ContarRegistro();
    const TPassoLeitura& passo = kPassosLeitura[int(tipo)];
    Progresso(QString::fromUtf8(passo.Titulo) + QStringLiteral(" - ") + QStringLiteral(" Linha (") +
                  QString::number(NumLinha) + QLatin1Char(')'),
              QString::fromLatin1(passo.Percentual));
    TLayoutBase* l = FLayouts[std::size_t(int(tipo))].get();
    l->SetDataFimMesCompetencia(FDataFimMesCompetencia);
    if (tipo == tpfZQ02)
        l->Setcnpj_licenca(fcnpj_licenca);
    if (RecebeChaveEscrita(tipo))
        l->SetChaveEscrita(FChave_Escrita);
    if (tipo != tpfZQ00) {
        l->ImportarLinha(Linha, int(NumLinha));
        return;
    }
    l->ImportarLinhaToDateSetInterno(Linha, int(NumLinha));
    TClientDataSet* ds = l->DataSetLayOut();
    const QDate ini = ds->FieldByName(QStringLiteral("DTA_INI_COMP_ARQ"))->AsDate();
    const QDate fim = ds->FieldByName(QStringLiteral("DTA_FIM_COMP_ARQ"))->AsDate();
    if (ini.year() != fim.year() || ini.month() != fim.month())
        throw EVorstalErrorIntegration(QStringLiteral(
            "O período informado no ZQ00 dever estar dentro do mesmo mês de Escrituração"));
    FChave_Escrita = ini.year() * 100 + ini.month();
    FSistemaArquivo = ds->FieldByName(QStringLiteral("COD_FSISTEMA"))->AsString();
    // Every row that follows must belong to the header's taxpayer, and it to the logged
    // tenant. Without a connection nothing can be stored, and nothing is asked.
    const QString contribuinte =
        ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString().trimmed();
    FContribuinteArquivo = contribuinte;
    TConexaoServidor* conexao = FZQConector != nullptr && FZQConector->ConexaoServidor() != nullptr
                                    ? FZQConector->ConexaoServidor()
                                    : FConexaoServidor;
    if (conexao != nullptr)
        ConferirContribuinteDaLicenca(conexao, contribuinte);
    FCabecalhoLido = true;
    for (std::size_t i = 1; i < FLayouts.size(); ++i)
        static_cast<TLayOutIntegracaoFiscal*>(FLayouts[i].get())
            ->SetContribuinteArquivo(contribuinte);
}

void TImportaExportaFiscal::FinalizarImportacao() {
    TImportaExportaBase::FinalizarImportacao();
    // A header without records is refused as an empty file is.
    RecusarSemRegistros();
    if (PercProcessamento)
        *PercProcessamento = QStringLiteral("100");
    // The last group of the file is committed with it.
    FLayouts[1]->ConfirmarGravacao();
}

qint64 TImportaExportaFiscal::LinhasRecusadas() const {
    qint64 n = 0;
    for (const auto& l : FLayouts)
        n += l->LinhasRecusadas();
    return n;
}

qint64 TImportaExportaFiscal::LinhasConfirmadas() const {
    qint64 n = 0;
    for (std::size_t i = 1; i < FLayouts.size(); ++i)
        n += FLayouts[i]->LinhasGravadas();
    return n;
}

void TImportaExportaFiscal::ImportarArquivo() {
    FCabecalhoLido = false;
    for (auto& l : FLayouts)
        l->NovaExecucao();
    try {
        TImportaExportaBase::ImportarArquivo();
    } catch (...) {
        // The lines stored before the one that ended the import stay stored: the open group
        // is committed before the error goes on.
        try {
            FLayouts[1]->ConfirmarGravacao();
        } catch (const std::exception& e) {
            GravarLog(tlErro,
                      QStringLiteral("[TImportaExportaFiscal] As últimas linhas gravadas não "
                                     "foram confirmadas: ") +
                          MensagemExcecao(e),
                      true);
        }
        throw;
    }
    if (FZQConector && FZQConector->ConexaoServidor()) {
        FConexaoServidor = FZQConector->ConexaoServidor();
        FConexaoServidor->CommitTransaction();
    }
    AcertarOutrasDoMes();
}

QString TImportaExportaFiscal::SQLAcertarOutrasDoMes(const QString& Contribuinte, int ChaveEscrita,
                                                     const QString& Sistema,
                                                     const QString& Licenca) {
    return OutrasIcmsItem::Acertar(
        QStringLiteral("d.cod_fcontribuinte = %1 and d.chv_escrita = %2 and d.cod_fsistema = %3")
                .arg(TDialetoSQL::Texto(Contribuinte), QString::number(ChaveEscrita),
                     TDialetoSQL::Texto(Sistema)) +
            (Licenca.isEmpty()
                 ? QString()
                 : QStringLiteral(" and d.cnpj_licenca = ") + TDialetoSQL::Texto(Licenca)),
        QStringLiteral("d"));
}

std::vector<TEstatisticasCarga::TTabelaMes> TImportaExportaFiscal::TabelasDoMes() {
    std::vector<TEstatisticasCarga::TTabelaMes> t = TEstatisticasDocumentos::Tabelas();
    t.push_back({QStringLiteral("tab_fparticipante"),
                 {QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_fparticipante"),
                  QStringLiteral("cnpj_licenca")}});
    return t;
}

void TImportaExportaFiscal::AcertarOutrasDoMes() {
    // The import's connection: the connector's, when it has one, once the import ends.
    TConexaoServidor* c = FConexaoServidor;
    if (c == nullptr || !FCabecalhoLido || FContribuinteArquivo.isEmpty())
        return;
    // The goods items the file stored take in vlr_icms_isentos and vlr_icms_outros the exempt
    // part and the rest of their accounting value outside the base and their own ST and IPI
    // (OutrasIcmsItem), planned on the statistics of the month just stored: the first import of
    // a new installation finds none, and the same statement planned without them grows with
    // the square of the month's items. The refresh of the municipalities that follows
    // (GravarCod_Municipio) plans on them too.
    c->StartTransaction();
    try {
        c->ExecutarSQL(TEstatisticasCarga::SQLAtualizarMes(TabelasDoMes()));
        c->ExecutarSQL(SQLAcertarOutrasDoMes(FContribuinteArquivo, FChave_Escrita, FSistemaArquivo,
                                             fcnpj_licenca));
        c->CommitTransaction();
    } catch (...) {
        if (c->InTransaction())
            c->RollBackTransaction();
        throw;
    }
}

void TImportaExportaFiscal::Gravar() {
    TConexaoServidor* c = FConexaoServidor;
    Progresso(QStringLiteral("Gravação"));
    try {
        if (c == nullptr)
            throw EVorstalError(QStringLiteral("[TImportaExportaFiscal] Sem conexão."));
        c->StartTransaction();
        for (int tipo = int(tpfZQ01); tipo <= int(tpfZQ50); ++tipo) {
            GravarRegistro(tipo);
            Progresso(QStringLiteral("Gravação"),
                      QString::fromLatin1(kPercentuaisGravacao[tipo - int(tpfZQ01)]));
        }
        c->CommitTransaction();
    } catch (const std::exception& e) {
        try {
            if (c != nullptr)
                c->RollBackTransaction();
        } catch (...) {
            // Nothing left to undo.
        }
        GravarLog(tlErro, QStringLiteral("[TImportaExportaFiscal] Gravação: ") + MensagemExcecao(e),
                  true);
    }
    Progresso(QStringLiteral("()"), QStringLiteral("0"));
}

void TImportaExportaFiscal::GravarRegistro(int Tipo) {
    TLayoutBase* l = FLayouts[std::size_t(Tipo)].get();
    TClientDataSet* ds = l->DataSetLayOut();
    if (ds->IsEmpty() || l->ClasseObjeto() == nullptr)
        return;
    auto objeto = TLayoutBase::CriarObjetoNegocio(l->ClasseObjeto(), FConexaoServidor);
    if (!objeto)
        return;
    objeto->SetFlgControlaTransacao(true);
    objeto->SetFlgIntegracao(true);
    objeto->Setlog_data(FDataFimMesCompetencia);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        try {
            objeto->DataSetToAtributo(ds);
            if (Tipo == int(tpfZQ02))
                objeto->Setcnpj_licenca(fcnpj_licenca);
            objeto->Incluir();
        } catch (const std::exception& e) {
            GravarLog(tlErro,
                      QStringLiteral("[") + QString::fromLatin1(l->metaObject()->className()) +
                          QStringLiteral("] Gravação: ") + MensagemExcecao(e),
                      true);
        }
    }
}

QString TImportaExportaFiscal::MontarSQLCOD_MUNICIPIO(
    const QString& CodContribuinte, const QString& CodEstabelecimento, const QString& CodSistema,
    const QDate& DataInicial, const QDate& DataFinal, TTipoBD TipoBD, const QString& CnpjLicenca) {
    const QString ini = TDialetoSQL::DataToSQL(TipoBD, DataInicial);
    const QString fim = TDialetoSQL::DataToSQL(TipoBD, DataFinal);
    QString sql = QStringLiteral(
                      "UPDATE tab_fdocto_fiscal df SET cod_fmunicipio_est = e.cod_fmunicipio, "
                      "cod_fmunicipio_part = p.cod_fmunicipio "
                      "FROM tab_festabelecimento e, tab_fparticipante p "
                      "WHERE e.cod_fcontribuinte = df.cod_fcontribuinte "
                      "AND e.cod_festabelecimento = df.cod_festabelecimento "
                      "AND p.cod_fcontribuinte = df.cod_fcontribuinte "
                      "AND p.cod_fparticipante = df.cod_fparticipante "
                      "AND df.cod_fcontribuinte = ") +
                  TDialetoSQL::Texto(CodContribuinte) + QStringLiteral(" AND df.cnpj_licenca = ") +
                  TDialetoSQL::Texto(CnpjLicenca);
    if (!CodEstabelecimento.isEmpty())
        sql += QStringLiteral(" AND df.cod_festabelecimento = ") +
               TDialetoSQL::Texto(CodEstabelecimento);
    sql += QStringLiteral(" AND df.cod_fsistema = ") + TDialetoSQL::Texto(CodSistema) +
           QStringLiteral(" AND ((df.flg_docto_fiscal = '3' AND df.dta_docto_fiscal BETWEEN ") +
           ini + QStringLiteral(" AND ") + fim +
           QStringLiteral(") OR (df.flg_docto_fiscal = '2' AND df.dta_ent_sai_exec_serv BETWEEN ") +
           ini + QStringLiteral(" AND ") + fim + QStringLiteral("))");
    return sql;
}

void TImportaExportaFiscal::GravarCod_Municipio() {
    try {
        if (FConexaoServidor == nullptr)
            throw EVorstalError(QStringLiteral("[TImportaExportaFiscal] Sem conexão."));
        TClientDataSet* cab = FLayouts[0]->DataSetLayOut();
        if (cab->IsEmpty())
            throw EVorstalError(QStringLiteral("[TImportaExportaFiscal] O arquivo não tem ZQ00."));
        const auto campo = [cab](const char* nome) {
            return cab->FieldByName(QString::fromLatin1(nome));
        };
        // The header carries no establishment: every establishment of the taxpayer.
        const QString sql = MontarSQLCOD_MUNICIPIO(
            campo("COD_FCONTRIBUINTE")->AsString().trimmed(), QString(),
            campo("COD_FSISTEMA")->AsString(), campo("DTA_INI_COMP_ARQ")->AsDate(),
            campo("DTA_FIM_COMP_ARQ")->AsDate(), FConexaoServidor->TipoBD(), fcnpj_licenca);
        FConexaoServidor->ExecutarScript(sql);
        FConexaoServidor->CommitTransaction();
    } catch (const std::exception& e) {
        GravarLog(tlErro, MensagemErroMunicipio() + QLatin1Char(' ') + MensagemExcecao(e), true);
        throw EVorstalError(MensagemErroMunicipio(), MensagemExcecao(e));
    }
}
