#include "U_LogIntegracao.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <memory>

#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_DoctoFiscal.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_OutrasIcmsItem.h"
#include "U_PRODUTO_SERVICO.h"
#include "U_RegistroClassesLog.h"
#include "U_VorstalException.h"

namespace {

struct TEtapaLog {
    int Registro;
    const char* Texto;
};

// The record codes a run handles and their step texts; 502/503 and 602/603 share the class of
// 501 and 601.
const TEtapaLog kEtapasLog[] = {
    {101, "(Unidades)"},
    {201, "(Estabelecimentos)"},
    {301, "(Participantes)"},
    {401, "(Produtos)"},
    {402, "(GTIN)"},
    {501, "(Doctos Fiscais)"},
    {502, "(Doctos Fiscais)"},
    {503, "(Doctos Fiscais)"},
    {601, "(Itens Doctos Fiscais)"},
    {602, "(Itens Doctos Fiscais)"},
    {603, "(Itens Doctos Fiscais)"},
    {701, "(Reduçao Z)"},
    {801, "(Movimentos ECF)"},
    {901, "(Complemento NF Importação)"},
    {1001, "(Demais Documentos)"},
    {1101, "(Itens Demais Documentos)"},
    {5001, "(Inventário)"},
    {1000, "(Contas Contábeis)"},
};

// The codes whose classes give captions and formats to a group's rows.
const int kRegistrosFormatados[] = {101, 201, 301, 401,  402,  501, 601,
                                    701, 801, 901, 1001, 1101, 5001};

QString TextoStatus(bool bReprocesso) {
    return bReprocesso ? QStringLiteral("Status (Reprocessamento)")
                       : QStringLiteral("Status (Processamento)");
}

}  // namespace

TLogIntegracao::TLogIntegracao(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TProcessamentoBase(ConexaoServidor, parent),
      FDatasetProprio(new TClientDataSet(this)),
      FDataset(FDatasetProprio) {}

TLogIntegracao::~TLogIntegracao() = default;

void TLogIntegracao::SetDataset(TClientDataSet* Valor) {
    FDataset = Valor != nullptr ? Valor : FDatasetProprio;
}

QString TLogIntegracao::TextoEtapa(int Registro) {
    for (const TEtapaLog& e : kEtapasLog)
        if (e.Registro == Registro)
            return QString::fromUtf8(e.Texto);
    return QString();
}

void TLogIntegracao::InformarProgresso(int Parcial, int Total) {
    if (FParcialProc != nullptr)
        *FParcialProc = Parcial;
    if (FTotalProc != nullptr)
        *FTotalProc = Total;
    QCoreApplication::processEvents();
}

void TLogIntegracao::InformarStatus(const QString& Status, const QString& Ponto) {
    if (FStatus != nullptr)
        *FStatus = Status;
    if (FPontoProc != nullptr)
        *FPontoProc = Ponto;
}

void TLogIntegracao::reprocessarlog(const QString& Contribuinte, const QString& chaveLicenca,
                                    const QDate& DataComp, bool bReprocesso,
                                    bool ValidarDigitoGTIN) {
    TClientDataSet* ds = FDataset;
    int walked = 0;
    std::unique_ptr<TEspelhamentoLogLedravon> espelho;
    auto finalizar = [&] {
        if (ds->Active()) {
            ds->SetFiltered(false);
            ds->SetOnFilterRecord(nullptr);
        }
        espelho.reset();
        InformarStatus(QStringLiteral("Status ()"), QStringLiteral("()"));
        if (FParcialProc != nullptr)
            *FParcialProc = walked;
        if (FTotalProc != nullptr)
            *FTotalProc = 0;
    };
    try {
        espelho = std::make_unique<TEspelhamentoLogLedravon>(FConexaoServidor, Contribuinte);
        const QString status = TextoStatus(bReprocesso);
        if (ds->Active()) {
            const TField* sel = ds->FieldByName(QStringLiteral("FLG_SEL"));
            ds->SetOnFilterRecord(
                [sel](TClientDataSet&) { return sel->AsString() == QLatin1String("T"); });
            ds->SetFiltered(true);
            ds->First();
            while (!ds->Eof()) {
                ++walked;
                const int registro = ds->FieldByName(QStringLiteral("LOG_REG"))->AsString().toInt();
                const QString sql = bReprocesso ? espelho->MontaSQLLogReprocesso(ds, DataComp)
                                                : espelho->MontaSQLLog(ds);
                const QString etapa = TextoEtapa(registro);
                if (!etapa.isEmpty()) {
                    InformarStatus(status, etapa);
                    Despachar(registro, sql, bReprocesso, chaveLicenca, ValidarDigitoGTIN);
                }
                if (!bReprocesso)
                    espelho->LimpaPreLogsDados(
                        ds->FieldByName(QStringLiteral("NUM_FLOG"))->AsInteger());
                ds->Next();
            }
            if (!bReprocesso)
                espelho->LimpaPreLogsInstrucao(DataComp);
        }
    } catch (...) {
        finalizar();
        throw;
    }
    finalizar();
}

void TLogIntegracao::Despachar(int Registro, const QString& InstrucaoSQL, bool bReprocesso,
                               const QString& chaveLicenca, bool ValidarDigitoGTIN) {
    switch (Registro) {
        case 101:
            reprocessarlogZQ0101(InstrucaoSQL, bReprocesso);
            break;
        case 201:
            reprocessarlogZQ0201(InstrucaoSQL, bReprocesso, chaveLicenca);
            break;
        case 301:
            reprocessarlogZQ0301(InstrucaoSQL, bReprocesso);
            break;
        case 401:
            reprocessarlogZQ0401(InstrucaoSQL, bReprocesso, ValidarDigitoGTIN);
            break;
        case 402:
            reprocessarlogZQ0402(InstrucaoSQL, bReprocesso, ValidarDigitoGTIN);
            break;
        case 501:
        case 502:
        case 503:
            reprocessarlogZQ0599(InstrucaoSQL, bReprocesso);
            break;
        case 601:
        case 602:
        case 603:
            reprocessarlogZQ0699(InstrucaoSQL, bReprocesso);
            break;
        case 701:
            reprocessarlogZQ0701(InstrucaoSQL, bReprocesso);
            break;
        case 801:
            reprocessarlogZQ0801(InstrucaoSQL, bReprocesso);
            break;
        case 901:
            reprocessarlogZQ0901(InstrucaoSQL, bReprocesso);
            break;
        case 1001:
            reprocessarlogZQ1099(InstrucaoSQL, bReprocesso);
            break;
        case 1101:
            reprocessarlogZQ1199(InstrucaoSQL, bReprocesso);
            break;
        case 5001:
            reprocessarlogZQ5099(InstrucaoSQL, bReprocesso);
            break;
        case 1000:
            reprocessarlogContaContabil(InstrucaoSQL, bReprocesso);
            break;
        default:
            break;
    }
}

QString TLogIntegracao::MensagemFalha(const EVorstalException& e, const TOpcoesReprocesso& Opcoes,
                                      bool& RegraJaExiste) {
    RegraJaExiste = true;
    if (!Opcoes.MensagemPorTipoExcecao)
        return e.Message;
    if (dynamic_cast<const EVorstalAlert*>(&e) != nullptr) {
        RegraJaExiste = false;
        return e.Message2;
    }
    if (dynamic_cast<const EVorstalError*>(&e) != nullptr) {
        RegraJaExiste = false;
        return e.Message;
    }
    return e.Message + QStringLiteral("\n\r") + e.Message2;
}

void TLogIntegracao::Reprocessar(int Registro, const QString& InstrucaoSQL, bool bReprocesso,
                                 const TOpcoesReprocesso& Opcoes) {
    TClientDataSet dados;
    FConexaoServidor->AbrirSQL(InstrucaoSQL, dados);
    if (dados.IsEmpty())
        return;
    TNegocioPtr<TClasseNegocio> objeto = RegistroClassesLog::Criar(Registro, FConexaoServidor);
    if (!objeto)
        return;  // no class stores this record code here: its rows stay in the mirror
    objeto->SetFlgControlaTransacao(true);
    objeto->SetFlgIntegracao(!bReprocesso);
    if (Opcoes.DefinirChaveLicenca)
        objeto->Setcnpj_licenca(Opcoes.ChaveLicenca);
    const int total = dados.RecordCount();
    int linha = 0;
    QSet<QString> meses;
    for (dados.First(); !dados.Eof(); dados.Next()) {
        ++linha;
        objeto->DataSetToAtributo(&dados);
        if (Opcoes.AcertarOutrasIcms) {
            const auto valor = [&objeto](const char* Nome) {
                return objeto->RetornaValorAtributo(QLatin1String(Nome));
            };
            meses.insert(QStringLiteral("(%1, %2, %3)")
                             .arg(TDialetoSQL::Texto(valor("cod_fcontribuinte").toString()))
                             .arg(valor("chv_escrita").toLongLong())
                             .arg(TDialetoSQL::Texto(valor("cod_fsistema").toString())));
        }
        objeto->Setlog_linha_arquivo(0);
        if (Opcoes.DefinirChaveLicenca)
            objeto->Setcnpj_licenca(Opcoes.ChaveLicenca);
        if (Opcoes.DefinirValidarGTIN)
            objeto->setProperty("flg_validar_gtin", Opcoes.ValidarDigitoGTIN);
        try {
            if (Opcoes.GravarProdutoServico)
                GravarProdutoServico(objeto.get());
            if (bReprocesso) {
                objeto->IncluirReprocessamento();
                objeto->ExcluirLog();
            } else {
                objeto->Incluir();
            }
        } catch (const EVorstalException& e) {
            bool regraJaExiste = true;
            objeto->Setlog_msg(MensagemFalha(e, Opcoes, regraJaExiste));
            objeto->Setlog_linha_arquivo(0);
            if (bReprocesso) {
                if (regraJaExiste && objeto->log_msg().contains(QStringLiteral("Já existe")))
                    objeto->ExcluirLog();
                else
                    objeto->AlterarLog();
            } else {
                objeto->Setlog_id(objeto->PegarProximoSequencialLog());
                objeto->IncluirLog();
            }
        }
        InformarProgresso(linha, total);
    }
    if (!meses.isEmpty())
        FConexaoServidor->ExecutarSQL(OutrasIcmsItem::Acertar(
            QStringLiteral("(d.cod_fcontribuinte, d.chv_escrita, d.cod_fsistema) in (%1)")
                .arg(QStringList(meses.begin(), meses.end()).join(QStringLiteral(", "))),
            QStringLiteral("d")));
}

void TLogIntegracao::GravarProdutoServico(TClasseNegocio* Item) {
    const QString flag = Item->RetornaValorAtributo(QStringLiteral("flg_docto_fiscal")).toString();
    if (flag != QLatin1String("0") && flag != QLatin1String("1"))
        return;
    try {
        TNegocioPtr<TDoctoFiscal> doc = TClasseNegocio::Novo<TDoctoFiscal>(FConexaoServidor);
        for (const char* chave :
             {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema", "cod_fparticipante",
              "flg_docto_fiscal", "chv_escrita", "cod_fdocto_fiscal"}) {
            const QString nome = QString::fromLatin1(chave);
            doc->SetarValorAtributo(nome, Item->RetornaValorAtributo(nome));
        }
        doc->Ler();
        TNegocioPtr<TProduto_Servico> ps = TClasseNegocio::Novo<TProduto_Servico>(FConexaoServidor);
        ps->SetFlgControlaTransacao(true);
        ps->SetFlgIntegracao(true);
        ps->cod_fcontribuinte =
            doc->RetornaValorAtributo(QStringLiteral("cod_fcontribuinte")).toString();
        ps->cod_fmunicipio = doc->cod_fmunicipio_est;
        ps->cod_fproduto = Item->RetornaValorAtributo(QStringLiteral("cod_fproduto")).toString();
        ps->cod_fservico = Item->RetornaValorAtributo(QStringLiteral("cod_fservico")).toString();
        ps->cod_fitem_lei = QStringLiteral(" ");
        ps->Setcnpj_licenca(
            Item->RetornaValorAtributo(QStringLiteral("cod_fcontribuinte")).toString());
        ps->Incluir();
    } catch (const EVorstalException&) {
        // The row exists already, or the document cannot be read: the item is stored anyway.
    }
}

void TLogIntegracao::reprocessarlogZQ0101(const QString& InstrucaoSQL, bool bReprocesso) {
    Reprocessar(101, InstrucaoSQL, bReprocesso);
}

void TLogIntegracao::reprocessarlogZQ0201(const QString& InstrucaoSQL, bool bReprocesso,
                                          const QString& chaveLicenca) {
    TOpcoesReprocesso o;
    o.DefinirChaveLicenca = true;
    o.ChaveLicenca = chaveLicenca;
    Reprocessar(201, InstrucaoSQL, bReprocesso, o);
}

void TLogIntegracao::reprocessarlogZQ0301(const QString& InstrucaoSQL, bool bReprocesso) {
    TOpcoesReprocesso o;
    o.MensagemPorTipoExcecao = true;
    Reprocessar(301, InstrucaoSQL, bReprocesso, o);
}

void TLogIntegracao::reprocessarlogZQ0401(const QString& InstrucaoSQL, bool bReprocesso,
                                          bool ValidarDigitoGTIN) {
    TOpcoesReprocesso o;
    o.DefinirValidarGTIN = true;
    o.ValidarDigitoGTIN = ValidarDigitoGTIN;
    Reprocessar(401, InstrucaoSQL, bReprocesso, o);
}

void TLogIntegracao::reprocessarlogZQ0402(const QString& InstrucaoSQL, bool bReprocesso,
                                          bool ValidarDigitoGTIN) {
    TOpcoesReprocesso o;
    o.DefinirValidarGTIN = true;
    o.ValidarDigitoGTIN = ValidarDigitoGTIN;
    Reprocessar(402, InstrucaoSQL, bReprocesso, o);
}

void TLogIntegracao::reprocessarlogZQ0599(const QString& InstrucaoSQL, bool bReprocesso) {
    TOpcoesReprocesso o;
    o.AcertarOutrasIcms = true;
    Reprocessar(501, InstrucaoSQL, bReprocesso, o);
}

void TLogIntegracao::reprocessarlogZQ0699(const QString& InstrucaoSQL, bool bReprocesso) {
    TOpcoesReprocesso o;
    o.GravarProdutoServico = true;
    o.AcertarOutrasIcms = true;
    Reprocessar(601, InstrucaoSQL, bReprocesso, o);
}

void TLogIntegracao::reprocessarlogZQ0701(const QString& InstrucaoSQL, bool bReprocesso) {
    Reprocessar(701, InstrucaoSQL, bReprocesso);
}

void TLogIntegracao::reprocessarlogZQ0801(const QString& InstrucaoSQL, bool bReprocesso) {
    Reprocessar(801, InstrucaoSQL, bReprocesso);
}

void TLogIntegracao::reprocessarlogZQ0901(const QString& InstrucaoSQL, bool bReprocesso) {
    Reprocessar(901, InstrucaoSQL, bReprocesso);
}

void TLogIntegracao::reprocessarlogZQ1099(const QString& InstrucaoSQL, bool bReprocesso) {
    Reprocessar(1001, InstrucaoSQL, bReprocesso);
}

void TLogIntegracao::reprocessarlogZQ1199(const QString& InstrucaoSQL, bool bReprocesso) {
    Reprocessar(1101, InstrucaoSQL, bReprocesso);
}

void TLogIntegracao::reprocessarlogZQ5099(const QString& InstrucaoSQL, bool bReprocesso) {
    Reprocessar(5001, InstrucaoSQL, bReprocesso);
}

void TLogIntegracao::reprocessarlogContaContabil(const QString& InstrucaoSQL, bool bReprocesso) {
    Reprocessar(1000, InstrucaoSQL, bReprocesso);
}

void TLogIntegracao::FormatarDatasets(TClientDataSet* Dataset, int REG) {
    if (Dataset == nullptr || !Dataset->Active())
        return;
    if (std::find(std::begin(kRegistrosFormatados), std::end(kRegistrosFormatados), REG) ==
        std::end(kRegistrosFormatados))
        return;
    TNegocioPtr<TClasseNegocio> objeto = RegistroClassesLog::Criar(REG, FConexaoServidor);
    if (!objeto)
        return;
    for (int i = 0; i < Dataset->FieldCount(); ++i) {
        TField* campo = Dataset->Fields(i);
        campo->SetDisplayLabel(objeto->RetornarDescCampo(campo->FieldName()));
        objeto->FormatarCampoDataSet(campo);
    }
}
