#include "U_ImportaExportaFiscal.h"

#include <QDate>
#include <QFile>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_LayOut0401.h"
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

void TImportaExportaFiscal::Progresso(const QString& Ponto, const QString& Perc) {
    if (PontoProcessamento)
        *PontoProcessamento = Ponto;
    if (PercProcessamento && !Perc.isNull())
        *PercProcessamento = Perc;
}

void TImportaExportaFiscal::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    const TTipoPocessamentoFiscal tipo =
        TiposFiscais::StringToTipoProcessamentoFiscal(Linha.left(4));
    Progresso(QStringLiteral("Importação"));
    if (tipo == tpfZQ99)
        return;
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
        // The layouts share one connection: the open group of the previous record type is
        // committed before another layout opens its own, so that the lines reach the server in
        // file order (a document before its items) and no layout commits another's group.
        if (FUltimoLayout && FUltimoLayout != l)
            FUltimoLayout->ConfirmarGravacao();
        FUltimoLayout = l;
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
}

void TImportaExportaFiscal::FinalizarImportacao() {
    TImportaExportaBase::FinalizarImportacao();
    if (PercProcessamento)
        *PercProcessamento = QStringLiteral("100");
    // The last group of the file is committed with it.
    if (FUltimoLayout)
        FUltimoLayout->ConfirmarGravacao();
    FUltimoLayout = nullptr;
}

void TImportaExportaFiscal::ImportarArquivo() {
    TImportaExportaBase::ImportarArquivo();
    if (FZQConector && FZQConector->ConexaoServidor()) {
        FConexaoServidor = FZQConector->ConexaoServidor();
        FConexaoServidor->CommitTransaction();
    }
}
