// The importer's storage of an NF-e the taxpayer issued itself: a fiscal document of the
// emitting establishment with one item per product line, the recipient, units and products
// registered first.

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItem.h"
#include "U_DocumentosFiscais.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_ListaFilhos.h"
#include "U_NotaFiscal.h"
#include "U_OutrasIcmsItem.h"
#include "U_TextoXml.h"
#include "U_TiposFiscais.h"

namespace {

const QString kSistemaXmlDocto = QStringLiteral("VOLMERIK  ");

bool Vazio(const QString& Texto) {
    return TextoXml::Aparar(Texto).isEmpty();
}

// "yyyymm" of a date, as text.
QString AnoMes(const TDateTime& Data) {
    const QDate d = Data.ToQDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : QStringLiteral("189912");
}

// The text padded on the left with "0" to 3 characters and cut to its first 3.
QString TresDigitos(const QString& Texto) {
    return Texto.rightJustified(3, QLatin1Char('0')).left(3);
}

// The ICMS code of an item: its CST, or its CSOSN when the CST is blank.
QString CodigoICMS(const TICMS& Icms) {
    return Vazio(Icms.CST) ? Icms.CSOSN : Icms.CST;
}

// The code of the freight indicator: the element's number ("0", "1", "2", "9").
QString CodigoFrete(TTipoIndicaTipoFrete Tipo) {
    if (Tipo == titfSemCobrancaFrete)
        return QStringLiteral("9");
    return QString::number(int(Tipo));
}

// The product's genre: the number of the NCM's first two characters, 77 without an NCM. A
// prefix that is not a number raises (it is not a refusal of the document: the file fails).
qint64 GeneroDoNCM(const QString& NCM) {
    if (Vazio(NCM))
        return 77;
    bool ok = false;
    const qint64 genero = NCM.left(2).toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(
            (QStringLiteral("'") + NCM.left(2) + QStringLiteral("' não é um valor inteiro válido"))
                .toUtf8()
                .constData());
    return genero;
}

// The part of the item's value the ICMS split (exempt, other) covers: the product's value net
// of discount, freight included. The item's own value (VLR_ITEM) is the product's gross value,
// its discount, freight and other expenses in their own columns.
Currency ValorRepartidoItem(const TProd& Prod) {
    return Prod.vProd - Prod.vDesc + Prod.vFrete;
}

// The import duty of each product line, by its place in Det: the line's own vII; where no line
// carries one and the total does (an NF-e that gives it for the document only), the total
// shared among the stored lines by their goods value in line order, each share the difference
// of the rounded running totals, so that the shares add up to the total.
std::vector<Currency> ImpostoImportacaoItens(const TNFe& Nfe) {
    std::vector<Currency> ii(std::size_t(Nfe.Det.Count()));
    Currency proprios, valores;
    for (int i = 0; i < Nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = *Nfe.Det.Items(i);
        if (Vazio(det.Prod->cProd))
            continue;
        ii[std::size_t(i)] = det.Imposto->II->vII;
        proprios += det.Imposto->II->vII;
        valores += det.Prod->vProd;
    }
    const Currency total = Nfe.Total->ICMSTot->vII;
    if (proprios != Currency() || total == Currency() || valores == Currency())
        return ii;
    Currency ate;
    double anterior = 0;
    for (int i = 0; i < Nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = *Nfe.Det.Items(i);
        if (Vazio(det.Prod->cProd))
            continue;
        ate += det.Prod->vProd;
        const double acumulado =
            FuncoesBasicas::Arredondar(total.ToDouble() * ate.ToDouble() / valores.ToDouble(), 2);
        ii[std::size_t(i)] =
            Currency::FromDouble(FuncoesBasicas::Arredondar(acumulado - anterior, 2));
        anterior = acumulado;
    }
    return ii;
}

// The final consumer's CFOPs of an interstate sale to a CNPJ.
bool CfopConsumidorFinal(const QString& Cfop) {
    static const QStringList kCfops = {QStringLiteral("6107"), QStringLiteral("6108"),
                                       QStringLiteral("6258"), QStringLiteral("6307"),
                                       QStringLiteral("6357"), QStringLiteral("6359"),
                                       QStringLiteral("6556"), QStringLiteral("6557")};
    return kCfops.contains(Cfop);
}

// The item's ICMS-ST, IPI, PIS and COFINS as the XML gives them, into the columns of those
// names followed by Sufixo ("" the item's own columns, "_DIF" the supplier's); a column the row
// lacks is passed over.
void ColunasTributos(TClientDataSet& Item, const TDetCollectionItem& Det, const QString& Sufixo) {
    const TICMS& icms = *Det.Imposto->ICMS;
    const TIPI& ipi = *Det.Imposto->IPI;
    const TPIS& pis = *Det.Imposto->PIS;
    const TCOFINS& cofins = *Det.Imposto->COFINS;
    const auto campo = [&](const QString& Nome, const QVariant& Valor) {
        if (TField* f = Item.FindField(Nome + Sufixo))
            f->SetValue(Valor);
    };
    const auto valor = [&campo](const QString& Nome, const Currency& Valor) {
        campo(Nome, Valor.ToDouble());
    };
    valor(QStringLiteral("VLR_BASE_CALC_ICMS_ST"), icms.vBCST);
    valor(QStringLiteral("ALQ_ICMS_ST"), icms.pICMSST);
    valor(QStringLiteral("VLR_ICMS_ST"), icms.vICMSST);
    campo(QStringLiteral("COD_FCST_IPI"), ipi.CST);
    campo(QStringLiteral("COD_FENQUADRAMENTO"), ipi.cEnq);
    valor(QStringLiteral("VLR_BASE_CALC_IPI"), ipi.vBC);
    valor(QStringLiteral("ALQ_IPI"), ipi.pIPI);
    valor(QStringLiteral("VLR_IPI"), ipi.vIPI);
    // PIS and COFINS share their columns' names but for the tax's.
    const auto contribuicao = [&](const QString& T, const QString& Cst, const Currency& Base,
                                  const Currency& Aliquota, const Currency& Quantidade,
                                  const Currency& AliquotaQtd, const Currency& Valor) {
        campo(QStringLiteral("COD_FCST_") + T, Cst.toLongLong());
        valor(QStringLiteral("VLR_BASE_CALC_") + T, Base);
        valor(QStringLiteral("ALQ_") + T, Aliquota);
        valor(QStringLiteral("QTD_BASE_CALC_") + T, Quantidade);
        valor(QStringLiteral("ALQ_") + T + QStringLiteral("_QTD"), AliquotaQtd);
        valor(QStringLiteral("VLR_") + T, Valor);
    };
    contribuicao(QStringLiteral("PIS"), pis.CST, pis.vBC, pis.pPIS, pis.qBCProd, pis.vAliqProd,
                 pis.vPIS);
    contribuicao(QStringLiteral("COFINS"), cofins.CST, cofins.vBC, cofins.pCOFINS, cofins.qBCProd,
                 cofins.vAliqProd, cofins.vCOFINS);
}

}  // namespace

bool TImportaXmlNfe::DeduzDesoneracoesSemIndicador(const TNFe& Nfe) {
    Currency desoneracoes;
    for (int i = 0; i < Nfe.Det.Count(); ++i) {
        const TICMS& icms = *Nfe.Det.Items(i)->Imposto->ICMS;
        if (!Vazio(icms.indDeduzDeson))
            return false;
        desoneracoes += icms.vICMSDeson;
    }
    const TICMSTot& tot = *Nfe.Total->ICMSTot;
    const Currency semDeducao = tot.vProd - tot.vDesc + tot.vST + tot.vFCPST + tot.vFrete +
                                tot.vSeg + tot.vOutro + tot.vII + tot.vIPI + tot.vIPIDevol;
    return tot.vNF + desoneracoes == semDeducao;
}

Currency TImportaXmlNfe::DesoneracaoDeduzida(const TDetCollectionItem& Det,
                                             bool DeduzSemIndicador) {
    const TICMS& icms = *Det.Imposto->ICMS;
    if (!Vazio(icms.indDeduzDeson))
        return TextoXml::Aparar(icms.indDeduzDeson) == QLatin1String("1") ? icms.vICMSDeson
                                                                          : Currency();
    return DeduzSemIndicador ? icms.vICMSDeson : Currency();
}

Currency TImportaXmlNfe::DesoneracaoDeduzidaItens(const TNFe& Nfe, bool SoTotalizados) {
    const bool semIndicador = DeduzDesoneracoesSemIndicador(Nfe);
    Currency soma;
    for (int i = 0; i < Nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = *Nfe.Det.Items(i);
        if (Vazio(det.Prod->cProd) || (SoTotalizados && det.Prod->IndTot != 1))
            continue;
        soma += DesoneracaoDeduzida(det, semIndicador);
    }
    return soma;
}

void TImportaXmlNfe::PreencherColunasFornecedor(TClientDataSet& Item, const TDetCollectionItem& Det,
                                                const Currency& Deduzida) {
    const TProd& prod = *Det.Prod;
    const TICMS& icms = *Det.Imposto->ICMS;
    const auto campo = [&Item](const char* Nome, const QVariant& Valor) {
        if (TField* f = Item.FindField(QLatin1String(Nome)))
            f->SetValue(Valor);
    };
    const auto valor = [&campo](const char* Nome, const Currency& Valor) {
        campo(Nome, Valor.ToDouble());
    };
    const QString codigo = CodigoICMS(icms);
    campo("COD_FCST_ICMS_DIF", TresDigitos(codigo));
    campo("COD_FCFOP_DIF", prod.CFOP.toLongLong());
    valor("ALQ_RED_ICMS", icms.pRedBC);
    valor("ALQ_RED_ICMS_ST", icms.pRedBCST);
    ColunasTributos(Item, Det, QStringLiteral("_DIF"));
    valor("VLR_ICMS_OUTROS_DIF", prod.vOutro);
    campo("VLR_ICMS_ISENTOS_DIF", 0.0);
    valor("VLR_FRETE", prod.vFrete);
    valor("VLR_OUTRAS_DESPESAS", prod.vOutro);
    valor("VLR_SEGURO", prod.vSeg);
    valor("VLR_BCFCP", icms.vBCFCP);
    valor("ALQ_FCP", icms.pFCP);
    valor("VLR_FCP", icms.vFCP);
    valor("VLR_BCFCPST", icms.vBCFCPST);
    valor("ALQ_FCPST", icms.pFCPST);
    valor("VLR_FCPST", icms.vFCPST);
    valor("VLR_BCFCPSTRET", icms.vBCFCPSTRet);
    valor("ALQ_FCPSTRET", icms.pFCPSTRet);
    valor("VLR_FCPSTRET", icms.vFCPSTRet);
    valor("ALQ_MAX_CONS", icms.pST);
    valor("VLR_ICMSDESON", icms.vICMSDeson);
    valor("VLR_ABATIMENTO", Deduzida);
}

std::pair<Currency, Currency> TImportaXmlNfe::BasesPisCofinsItens(const TNFe& Nfe,
                                                                  bool SoTotalizados) {
    Currency pis, cofins;
    for (int i = 0; i < Nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = *Nfe.Det.Items(i);
        if (Vazio(det.Prod->cProd) || (SoTotalizados && det.Prod->IndTot != 1))
            continue;
        pis += det.Imposto->PIS->vBC;
        cofins += det.Imposto->COFINS->vBC;
    }
    return {pis, cofins};
}

QString TImportaXmlNfe::RegistrarDestinatario() {
    const TNFe& nfe = *FNotaFiscal->NFE;
    const TDest& dest = *nfe.Dest;
    const TEndereco& end = *dest.EnderDest;
    // A registration that fails its state's check keeps the document: the recipient is
    // registered without it.
    QString ie = dest.IE;
    const QString digitos = FuncoesBasicas::SomenteNumeros(ie);
    const bool letras = std::any_of(ie.cbegin(), ie.cend(), [](QChar c) { return c.isLetter(); });
    if (dest.CNPJCPF.size() == 14 && !letras && !digitos.isEmpty() &&
        digitos.count(QLatin1Char('0')) != digitos.size() &&
        !FuncoesBasicas::ValidaInscricaoEstadual(digitos, QString::number(end.cMun).left(2))) {
        GravarLog(tlAlerta,
                  QStringLiteral("NFe") + nfe.infNFe->ID + QStringLiteral(" | ") +
                      FNotaFiscal->NFNomeXML + QStringLiteral(" | Inscrição Estadual ") + ie +
                      QStringLiteral(" do destinatário ") + dest.CNPJCPF +
                      QStringLiteral(" inválida para o estado: participante gravado sem "
                                     "Inscrição Estadual"),
                  true);
        ie.clear();
    }
    if (ParticipanteCadastrado(dest.CNPJCPF)) {
        AlterarParticipante(dest.CNPJCPF, dest.xNome, ie, QString(), end.xLgr, end.nro, end.xCpl,
                            end.xBairro, end.cPais, end.cMun, end.UF);
        return dest.CNPJCPF;
    }
    return GravarParticipante(dest.CNPJCPF, dest.xNome, ie, QString(), end.xLgr, end.nro, end.xCpl,
                              end.xBairro, end.cPais, end.cMun, end.UF);
}

void TImportaXmlNfe::RegistrarUnidadeEProduto(int Indice) {
    const TDetCollectionItem& det = *FNotaFiscal->NFE->Det.Items(Indice);
    const TProd& prod = *det.Prod;
    const QString unidade = prod.uTrib.toUpper();
    if (!UnidadeCadastrada(unidade))
        GravarUnidade(unidade);
    if (ProdutoCadastrado(prod.cProd))
        return;
    // A barcode that fails its check digit is no barcode: the product is registered without it.
    QString barras = TextoXml::Aparar(prod.cEAN);
    const bool semGtin =
        barras.isEmpty() || barras.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0;
    if (!semGtin && !TDocumentosFiscais::ValidaEAN(barras)) {
        GravarLog(tlAlerta,
                  QStringLiteral("NFe") + FNotaFiscal->NFE->infNFe->ID + QStringLiteral(" | ") +
                      FNotaFiscal->NFNomeXML + QStringLiteral(" | Código de barras ") + barras +
                      QStringLiteral(" do produto ") + prod.cProd +
                      QStringLiteral(" inválido: produto gravado sem código de barras"),
                  true);
        barras.clear();
    }
    GravarProduto(prod.cProd, prod.xProd, semGtin ? prod.cEAN : barras, QString(), unidade,
                  prod.NCM, 0, 0, GeneroDoNCM(prod.NCM), 0, det.Imposto->ICMS->pICMS.ToDouble(), 1,
                  det.Imposto->IPI->pIPI.ToDouble(), 0, det.Imposto->ICMS->vBCST.ToDouble());
}

void TImportaXmlNfe::PreencherCabecalho(TDoctoFiscal& Docto, const QString& Participante) {
    const TNFe& nfe = *FNotaFiscal->NFE;
    const TIde& ide = *nfe.Ide;
    const TICMSTot& tot = *nfe.Total->ICMSTot;
    Docto.Setcnpj_licenca(FCnpjLicenca);
    Docto.cod_fcontribuinte = FContribuinte;
    Docto.cod_festabelecimento = nfe.Emit->CNPJCPF;
    Docto.cod_fdocto_fiscal = Docto.PegarProximoSequencial();
    Docto.chv_escrita = AnoMes(ide.dhEmi).toLongLong();
    Docto.Setflg_docto_fiscal(ide.tpNF != 0 ? QStringLiteral("3") : QStringLiteral("2"));
    Docto.cod_fparticipante = Participante;
    Docto.cod_fsistema = kSistemaXmlDocto;
    Docto.flg_emitente = QStringLiteral("0");
    Docto.cod_fmodelo = QString::number(ide.modelo);
    Docto.finalidadeNFe = ide.finNFe;
    Docto.cod_fsituacao =
        ide.finNFe == 2 || ide.finNFe == 3 ? QStringLiteral("06") : QStringLiteral("00");
    Docto.num_serie = QString::number(ide.serie);
    Docto.num_sub_serie.clear();
    Docto.num_docto_fiscal = ide.nNF;
    Docto.chv_nfe = nfe.infNFe->ID;
    Docto.dta_docto_fiscal = ide.dhEmi;
    // A document to another party, issued in a month before the default date's, is booked on
    // the default date; the period key stays the issue month.
    const bool usaPadrao =
        nfe.Emit->CNPJCPF != nfe.Dest->CNPJCPF && AnoMes(ide.dhEmi) < AnoMes(FDT_Padrao);
    Docto.dta_ent_sai_exec_serv = usaPadrao ? FDT_Padrao : ide.dhEmi;
    Docto.vlr_docto_fiscal = tot.vNF.ToDouble();
    Docto.flg_pagto = QString::number(ide.indPag);
    Docto.vlr_desconto = tot.vDesc.ToDouble();
    Docto.vlr_abatimento = DesoneracaoDeduzidaItens(nfe, false).ToDouble();
    Docto.vlr_merc_serv = tot.vProd.ToDouble();
    Docto.flg_frete = CodigoFrete(nfe.Transp->modFrete);
    Docto.vlr_frete = tot.vFrete.ToDouble();
    Docto.vlr_seguro = tot.vSeg.ToDouble();
    Docto.vlr_outras_despesas = tot.vOutro.ToDouble();
    Docto.vlr_base_calc_icms = tot.vBC.ToDouble();
    Docto.vlr_icms = tot.vICMS.ToDouble();
    Docto.vlr_base_calc_icms_st = tot.vBCST.ToDouble();
    Docto.vlr_icms_st = tot.vST.ToDouble();
    Docto.vlr_ipi = tot.vIPI.ToDouble();
    const auto [basePis, baseCofins] = BasesPisCofinsItens(nfe, false);
    Docto.vlr_base_calc_pis = basePis.ToDouble();
    Docto.vlr_pis = tot.vPIS.ToDouble();
    Docto.vlr_base_calc_cofins = baseCofins.ToDouble();
    Docto.vlr_cofins = tot.vCOFINS.ToDouble();
    Docto.vlr_pis_st_ret = 0;
    Docto.vlr_cofins_st_ret = 0;
    Docto.vlr_iss = 0;
    Docto.Setflg_status_reg(1);
    Docto.vlr_fcp = tot.vFCP.ToDouble();
    Docto.vlr_fcpst = tot.vFCPST.ToDouble();
    Docto.vlr_fcpstret = tot.vFCPSTRet.ToDouble();
    Docto.cod_fmunicipio_est = nfe.Emit->EnderEmit->cMun;
    Docto.cod_fmunicipio_part = nfe.Dest->EnderDest->cMun;
}

void TImportaXmlNfe::PreencherItens(TDoctoFiscal& Docto) {
    const TNFe& nfe = *FNotaFiscal->NFE;
    const QString destinatario = nfe.Dest->CNPJCPF;
    TListaFilhos* lista = Docto.ListaDoctoFiscalItem();
    TClientDataSet* ds = lista->DataSetControle();
    const bool deduzSemIndicador = DeduzDesoneracoesSemIndicador(nfe);
    const std::vector<Currency> importacao = ImpostoImportacaoItens(nfe);
    const auto campo = [ds](const char* Nome, const QVariant& Valor) {
        ds->FieldByName(QLatin1String(Nome))->SetValue(Valor);
    };
    const auto valor = [&campo](const char* Nome, const Currency& Valor) {
        campo(Nome, Valor.ToDouble());
    };
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = *nfe.Det.Items(i);
        const TProd& prod = *det.Prod;
        if (Vazio(prod.cProd))
            continue;
        const TICMS& icms = *det.Imposto->ICMS;
        const TICMSUFDest& difal = *det.Imposto->ICMSUFDest;

        const qsizetype tamanho = destinatario.size();
        const bool consumidor =
            (tamanho >= 1 && tamanho <= 13) || (tamanho == 14 && CfopConsumidorFinal(prod.CFOP));
        if (consumidor)
            Docto.flg_consumidor_final = QStringLiteral("S");
        else if (Docto.flg_consumidor_final.isEmpty())
            Docto.flg_consumidor_final = QStringLiteral("N");

        lista->IncluirFilho();
        RegistrarUnidadeEProduto(i);

        // A relief taken off the document's total is no part of the item's value.
        const Currency deduzida = DesoneracaoDeduzida(det, deduzSemIndicador);
        const Currency ii = importacao[std::size_t(i)];
        const Currency item = ValorRepartidoItem(prod) + ii - deduzida;
        const QString codigo = CodigoICMS(icms);
        campo("COD_FCONTRIBUINTE", Docto.cod_fcontribuinte);
        campo("COD_FESTABELECIMENTO", Docto.cod_festabelecimento);
        campo("COD_FDOCTO_FISCAL", Docto.cod_fdocto_fiscal);
        campo("CHV_ESCRITA", Docto.chv_escrita);
        campo("FLG_DOCTO_FISCAL", Docto.flg_docto_fiscal());
        campo("COD_FPARTICIPANTE", Docto.cod_fparticipante);
        campo("COD_FSISTEMA", kSistemaXmlDocto);
        campo("COD_FTIPO_ATIV_ITEM", 0);
        campo("COD_FDOCTO_FISCAL_ITEM", prod.nItem);
        campo("COD_FPRODUTO", prod.cProd);
        valor("QTD_ITEM", prod.qCom);
        campo("UND_ITEM", prod.uTrib.toUpper());
        valor("VLR_ITEM", prod.vProd);
        valor("VLR_DESCONTO", prod.vDesc);
        // The import duty is part of the item's accounting value, as vNF holds it.
        valor("VLR_II", ii);
        campo("FLG_MOVTO", QStringLiteral("0"));
        campo("COD_CEST", prod.CEST);
        // A CST goes with its origin into the CST column; a CSOSN, whole with its origin, into
        // a column of its own.
        const QString origem = TiposFiscais::TipoOrigemMercadoriaToString(icms.orig);
        const bool csosn =
            Vazio(icms.CST) && !Vazio(icms.CSOSN) && icms.CSOSN != QLatin1String("0");
        campo("COD_FCST_ICMS", csosn ? QVariant() : QVariant(TresDigitos(origem + codigo)));
        campo("COD_FCSOSN",
              csosn ? QVariant(origem + codigo.rightJustified(3, QLatin1Char('0'))) : QVariant());
        campo("COD_FCFOP", prod.CFOP.toLongLong());
        valor("VLR_BASE_CALC_ICMS", icms.vBC);
        valor("ALQ_ICMS", icms.pICMS > Currency() ? icms.pICMS : difal.pICMSInter);
        valor("VLR_ICMS", icms.vICMS);
        // The own issue's taxes are those of its XML, in both column sets.
        ColunasTributos(*ds, det, QString());
        campo("COD_FNCM", prod.NCM);
        campo("COD_FTIPI", 0);
        PreencherColunasFornecedor(*ds, det, deduzida);
        // An IPI group without IPITrib or IPINT came coded as its recipient books it: the
        // issuer's own operation is the other way round (an exit is not taxed as "53").
        if (det.Imposto->IPI->CSTPelaOperacao) {
            const QString ipiProprio =
                nfe.Ide->tpNF == 1 ? QStringLiteral("53") : QStringLiteral("03");
            campo("COD_FCST_IPI", ipiProprio);
            campo("COD_FCST_IPI_DIF", ipiProprio);
        }
        // The own-issue item's ICMS "_dif" columns hold the destination state's ICMS.
        valor("ALQ_ICMS_DIF", difal.pICMSUFDest);
        valor("VLR_BASE_CALC_ICMS_DIF", difal.vBCUFDest);
        const Currency icmsDif = Currency::FromString(FormatCurr(
            QStringLiteral("########0.00"), difal.vBCUFDest * difal.pICMSUFDest / qint64(100)));
        valor("VLR_ICMS_DIF", icmsDif);
        valor("ALQ_FUNDO_POBREZA", difal.pFCPUFDest);
        valor("VLR_FUNDO_POBREZA", difal.vFCPUFDest);
        valor("ALQ_RECOLHIMENTO_DIFAL", difal.pICMSInterPartRemet());
        valor("VLR_DIFAL", difal.vICMSUFRemet);
        valor("ALQ_RECOLHIMENTO_DIFAL_DEST", difal.pICMSInterPart);
        valor("VLR_DIFAL_DEST", difal.vICMSUFDest);

        // The split of the item value outside the base by the ICMS code (OutrasIcmsItem); the
        // document's write completes it with the accessory amounts, ST and IPI.
        static const QStringList kSemBase = {QStringLiteral("40"), QStringLiteral("41"),
                                             QStringLiteral("50")};
        if (kSemBase.contains(codigo)) {
            campo("VLR_BASE_CALC_ICMS", 0.0);
            campo("ALQ_ICMS", 0.0);
            campo("VLR_ICMS", 0.0);
        }
        const Currency base = kSemBase.contains(codigo) ? Currency() : icms.vBC;
        const Currency fora = item > base ? item - base : Currency();
        const bool isenta = OutrasIcmsItem::Isenta(codigo);
        valor("VLR_ICMS_ISENTOS", isenta ? fora : Currency());
        valor("VLR_ICMS_OUTROS", isenta ? Currency() : fora);
        ds->Post();
    }
}

void TImportaXmlNfe::GravarLogDocumento(TDoctoFiscal& Docto, const QString& Mensagem) {
    const TDateTime hoje = TDateTime::FromQDate(QDate::currentDate());
    try {
        Docto.Setlog_msg(Mensagem);
        Docto.Setlog_id(Docto.PegarProximoSequencialLog());
        Docto.Setlog_data(hoje);
        Docto.IncluirLog();
    } catch (const EVorstalException& e) {
        GravarLog(tlErro,
                  QStringLiteral("[tab_fdocto_fiscal] ") + Mensagem +
                      QStringLiteral(" | Log não gravado: ") + e.Message,
                  true);
    }
    TClientDataSet* ds = Docto.ListaDoctoFiscalItem()->DataSetControle();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto item = TDoctoFiscalItem::Create(FConexaoServidor, &Docto);
        item->finalidadeNFe = Docto.finalidadeNFe;
        item->SetFlgControlaTransacao(true);
        item->DataSetToAtributo(ds);
        item->AcertarChaveObjetoFilho(&Docto);
        item->SetFlgIntegracao(true);
        item->log_cod_fsituacao = Docto.cod_fsituacao;
        try {
            item->Incluir();
        } catch (const EVorstalException& e) {
            try {
                item->Setlog_msg(e.Message);
                item->Setlog_id(item->PegarProximoSequencialLog());
                item->Setlog_data(hoje);
                item->IncluirLog();
            } catch (const EVorstalException& l) {
                GravarLog(tlErro,
                          QStringLiteral("[tab_fdocto_fiscal_item] ") + e.Message +
                              QStringLiteral(" | Log não gravado: ") + l.Message,
                          true);
            }
        }
    }
}

void TImportaXmlNfe::Gravar() {
    if (Vazio(FContribuinte))
        throw EVorstalException(QStringLiteral("Favor preencher o Contribuinte."));
    TNotaFiscal& nota = *FNotaFiscal;
    const TNFe& nfe = *nota.NFE;
    const QFileInfo arquivo(nota.NFRepositorio);
    const QString pasta = arquivo.path();
    const QString nome = arquivo.fileName();
    const QString chave = nfe.infNFe->ID;
    const auto linha = [&](const QString& Texto, const QString& Destino, const char* Log) {
        GravarLinhaResultado(Texto, Destino, QString::fromUtf8(Log));
    };

    if (nota.NfeCancelada) {
        CancelarArquivoLido(
            pasta, nome,
            QStringLiteral("XML SEM PROTOCOLO DE CANCELAMENTO (procCancNfe) | ID | NFe"));
        return;
    }
    if (!EstabelecimentoValido(nfe.Emit->CNPJCPF)) {
        linha(QStringLiteral("CNPJ DO EMITENTE NÃO PERTENCE AO CONTRIBUINTE ATIVO | NFe") + chave +
                  QStringLiteral(" | ") + nome,
              MoverParaInvalidos(pasta, nome), "XML_Invalidos.txt");
        return;
    }
    if (!nota.NfeProtocolada) {
        linha(QStringLiteral("NFE NÃO AUTORIZADA | NFe") + chave + QStringLiteral(" | ") + nome +
                  (nota.RecusaProtocolo.isEmpty() ? QString()
                                                  : QStringLiteral(" --> ") + nota.RecusaProtocolo),
              MoverParaInvalidos(pasta, nome), "XML_Invalidos.txt");
        return;
    }
    if (!nota.NfeAssinada) {
        linha(QStringLiteral("NFE NÃO ASSINADA| NFe") + chave + QStringLiteral(" | ") + nome,
              MoverParaInvalidos(pasta, nome), "XML_Invalidos.txt");
        return;
    }
    if (chave.isEmpty())
        return;
    if (NfeCadastrada(chave)) {
        linha(QStringLiteral("XML JÁ PROCESSADA | NFe") + chave + QStringLiteral(" | ") + nome,
              MoverParaProcessado(pasta, nome), "XML_Processados.txt");
        return;
    }

    // A document without a product line is refused as a received one is, before anything of
    // it is registered.
    bool comItens = false;
    for (int i = 0; i < nfe.Det.Count() && !comItens; ++i)
        comItens = !Vazio(nfe.Det.Items(i)->Prod->cProd);
    if (!comItens) {
        linha(QStringLiteral("NFe NÃO IMPORTADA - NOTA SEM ITENS OU TOTAL ZERADO | NFe") + chave +
                  QStringLiteral(" | ") + nome,
              MoverParaProcessado(pasta, nome), "XML_NAO_IMPORTADO_ZERADOS.txt");
        return;
    }

    auto docto = TClasseNegocio::Novo<TDoctoFiscal>(FConexaoServidor);
    docto->SetFlgIntegracao(true);
    docto->SetFlgControlaTransacao(true);
    QStringList recusas;
    try {
        {
            TRecusasCadastro cadastros(*this);
            PreencherCabecalho(*docto, RegistrarDestinatario());
            PreencherItens(*docto);
            recusas = cadastros.Lista;
        }
        docto->Incluir();
    } catch (const EVorstalException& e) {
        // A document that outlived its session is not refused: the run stops and it stays.
        VerificarSessaoDocumento();
        // Every register the document's rows point to is refused with it: the register's own
        // reason, not the missing key's, is why the document could not be stored.
        GravarLogDocumento(*docto,
                           recusas.isEmpty() ? e.Message : recusas.join(QStringLiteral("; ")));
        const QString texto =
            QStringLiteral("XML PROCESSADA LOG | NFe") + chave + QStringLiteral(" | ") + nome;
        const QString destino = MoverParaNaoImportados(pasta, nome);
        GravarLog(tlAlerta, texto, true);
        GravarLog(tlAlerta, texto + QStringLiteral("-->") + docto->log_msg(), true,
                  QStringLiteral("XML_Não_Processados.txt"), destino);
        RegistrarDestinatario();
        for (int i = 0; i < nfe.Det.Count(); ++i)
            RegistrarUnidadeEProduto(i);
        return;
    }
    linha(QStringLiteral("XML NF PROCESSADO | NFe") + chave + QStringLiteral(" | ") + nome,
          MoverParaProcessado(pasta, nome), "XML_Processados.txt");
}
