// The importer's reading of a CT-e (transport document, model 57): one staged document of kind
// "6" with the freight as its only service item and the keys of the NF-e it carries, stored and
// then booked as an other document of the establishment that sent or received the goods.

#include <QDate>
#include <QFileInfo>
#include <initializer_list>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DocumentoXml.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_LeitorXml.h"
#include "U_ListaFilhos.h"
#include "U_ValorXml.h"

namespace {

// Turns one CT-e file into a stored and booked document with a single freight item. LerXMLCte
// drives it: it sets up the working document, PercorrerCTe walks the XML and hands each element to
// GravarCte, which sorts the values by element name and parent into the document and the carrier.
// A value that cannot be converted is noted in FRecusaLeitura and thrown only after the walk,
// before anything is registered. Then the carrier is written, a document already held is set
// aside, the item is added and the whole is stored. The working objects are shared members, so one
// file is read at a time.
const QString kSistemaCTe = QStringLiteral("VOLMERIK  ");
const QString kGtinZeradoCTe = QStringLiteral("00000000000000");
// Interstate CFOPs of a service to a final consumer.
const QStringList kCfopConsumidorCTe = {
    QStringLiteral("6107"), QStringLiteral("6108"), QStringLiteral("6258"), QStringLiteral("6307"),
    QStringLiteral("6357"), QStringLiteral("6359"), QStringLiteral("6556"), QStringLiteral("6557")};

// Who pays the freight, from the CT-e's taker (toma): the sender "0", the addressee "1", anyone
// else (dispatcher, receiver, another) "2".
QString IndicadorFreteCTe(const QString& Tomador) {
    // The taker is compared without surrounding spaces. Codes "1", "2" and "4" all give "2", as
    // does any unknown one. A file with no toma element does not come through here: LerXMLCte
    // gives it "0" after the walk.
    const QString t = Tomador.trimmed();
    if (t == QLatin1String("0"))
        return QStringLiteral("0");
    if (t == QLatin1String("3"))
        return QStringLiteral("1");
    return QStringLiteral("2");
}

// Whether the element's parents, nearest first, are named as given.
bool SobGrupos(const QDomElement& Elemento, std::initializer_list<const char*> Pais) {
    // Climbs one level per name and stops at the first mismatch or at the document node, which is
    // not an element. What stands above the last name is not looked at, so the test works the same
    // whether infCte is under CTe, inside a wider envelope or the root itself.
    QDomNode no = Elemento.parentNode();
    for (const char* pai : Pais) {
        if (!no.isElement() || DocumentoXml::Nome(no) != QLatin1String(pai))
            return false;
        no = no.parentNode();
    }
    return true;
}

// A value of the CT-e's identification, not of a document or an occurrence it carries.
bool DoIde(const QDomElement& Elemento) {
    // Names such as serie and mod are used again in the documents a CT-e can carry; without this
    // test a later one would overwrite the CT-e's own number or series.
    return SobGrupos(Elemento, {"ide", "infCte"});
}

// A value of the CT-e's own ICMS (imp/ICMS/ICMSxx), not of another tax group of imp nor of a
// carried document.
bool DoICMS(const QDomElement& Elemento) {
    // The direct parent may be any group whose name starts with ICMS, but the two above it must be
    // exactly ICMS and imp. So imp/ICMS/ICMS00/vBC passes, while a vBC straight under imp/ICMS
    // fails: its parent ICMS has imp above it, not a second ICMS.
    const QDomNode grupo = Elemento.parentNode();
    return grupo.isElement() && DocumentoXml::Nome(grupo).startsWith(QLatin1String("ICMS")) &&
           SobGrupos(grupo.toElement(), {"ICMS", "imp"});
}

// The first element every CT-e has that this one lacks (its number, issue date, CFOP and the
// service's value), else empty: without it the document would be stored without that value.
QString ElementoAusenteCTe(const QDomElement& Raiz) {
    // infCte is looked for in three places: as the root, as a child of the root, and inside a CTe
    // child of the root, the form that carries the protocol beside it.
    QDomElement inf = DocumentoXml::Nome(Raiz) == QLatin1String("infCte")
                          ? Raiz
                          : DocumentoXml::Filho(Raiz, QStringLiteral("infCte"));
    if (inf.isNull())
        inf = DocumentoXml::Filho(DocumentoXml::Filho(Raiz, QStringLiteral("CTe")),
                                  QStringLiteral("infCte"));
    if (inf.isNull())
        return QStringLiteral("infCte");
    const QDomElement ide = DocumentoXml::Filho(inf, QStringLiteral("ide"));
    const QDomElement prestacao = DocumentoXml::Filho(inf, QStringLiteral("vPrest"));
    // The order here decides which name the refusal gives: a file without both nCT and CFOP is
    // reported for nCT. Only the presence of the element is tested, not its content. The pairs
    // point at the two local elements above, which must outlive the loop.
    const std::pair<const QDomElement*, const char*> exigidos[] = {
        {&ide, "nCT"}, {&ide, "dhEmi"}, {&ide, "CFOP"}, {&prestacao, "vTPrest"}};
    for (const auto& [pai, nome] : exigidos)
        if (DocumentoXml::Filho(*pai, QLatin1String(nome)).isNull())
            return QLatin1String(nome);
    return QString();
}

// The numbers the reading takes: an empty one is read too, and refused, never taken as zero.
bool NumeroCTe(const QString& Nome) {
    // The match is by name alone, wherever the element stands. An empty vBC outside the CT-e's own
    // ICMS is therefore handed on too, but GravarCte drops it through DoICMS without converting
    // it.
    for (const char* n : {"vTPrest", "vBC", "vICMS", "pICMS"})
        if (Nome == QLatin1String(n))
            return true;
    return false;
}

// A column the dataset lacks is skipped without error, so a misspelled name here shows up only as
// a value that is not stored. The row must already be open for editing, between IncluirFilho and
// Post.
void CampoCTe(TClientDataSet* Ds, const char* Nome, const QVariant& Valor) {
    if (TField* f = Ds->FindField(QLatin1String(Nome)))
        f->SetValue(Valor);
}

}  // namespace

bool TImportaXmlNfe::CTeEscriturado(const QString& Chave, const QString& Estabelecimento) {
    // A blank key identifies no document, so it counts as not booked and no query is made.
    if (Chave.trimmed().isEmpty())
        return false;
    // The search is bound to the taxpayer and the establishment: the same CT-e booked for another
    // establishment does not count as a repeat here. Only existence matters, hence the single row.
    return Existe(QStringLiteral("select d.chv_nfe from tab_fdocto_ex d where ") +
                  FiltroContribuinte(QStringLiteral("d.")) +
                  QStringLiteral(" and d.cod_festabelecimento = ") +
                  TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and d.chv_nfe = ") +
                  TConexaoServidor::Texto(Chave) + QStringLiteral(" limit 1"));
}

void TImportaXmlNfe::PercorrerCTe(const QDomElement& Raiz) {
    DocumentoXml::Percorrer(Raiz, [this](const QDomElement& Elemento) {
        // An element without content has nothing to give, but a number must hold one; one whose
        // text a comment splits is read once, its text whole.
        if (!Elemento.hasChildNodes() && !NumeroCTe(DocumentoXml::Nome(Elemento)))
            return;
        const QDomNode pai = Elemento.parentNode();
        // The parent's name travels with the element because CNPJ, xNome and others repeat under
        // several parties, and GravarCte tells emit, rem and dest apart by it. It is empty when
        // the element is the document's root.
        GravarCte(Elemento, pai.isElement() ? DocumentoXml::Nome(pai) : QString());
    });
}

void TImportaXmlNfe::AdicionarChaveNFeCTe(const QString& Chave) {
    // Adds one row per listed NF-e, copying the document's identity as it stands at this moment.
    // The sequence number, carrier, establishment and period must therefore be set before the
    // first key is met: the first comes from LerXMLCte, the others from ide, emit, rem and dest,
    // which the CT-e layout places ahead of the NF-e list.
    TEDoctoFiscal& docto = *FEDoctoFiscal;
    TListaFilhos* lista = docto.ListaCteNFe();
    TClientDataSet* ds = lista->DataSetControle();
    lista->IncluirFilho();
    CampoCTe(ds, "COD_FCONTRIBUINTE", docto.cod_fcontribuinte);
    CampoCTe(ds, "COD_FPARTICIPANTE", docto.cod_fparticipante);
    CampoCTe(ds, "COD_FESTABELECIMENTO", docto.cod_festabelecimento);
    CampoCTe(ds, "COD_EDOCTO_CTE", docto.cod_edocto_fiscal);
    CampoCTe(ds, "FLG_DOCTO_EX", docto.flg_docto_fiscal());
    CampoCTe(ds, "NUM_DOCTO_EX", docto.num_docto_fiscal);
    CampoCTe(ds, "CHV_NFE", Chave);
    CampoCTe(ds, "CHV_ESCRITA", docto.chv_escrita);
    ds->Post();
    // The entry date: the issue date when the establishment carried its own goods, otherwise
    // the later of the issue date and the default date.
    const QDate emissao = FDataXML.ToQDate();
    if (docto.cod_festabelecimento == docto.cod_fparticipante)
        docto.dta_ent_sai_exec_serv = FDataXML;
    else
        docto.dta_ent_sai_exec_serv = FDT_Padrao.ToQDate() > emissao ? FDT_Padrao : FDataXML;
}

void TImportaXmlNfe::GravarCte(const QDomElement& Elemento, const QString& noPai) {
    // Without a taxpayer LerXMLCte leaves the document's header unset, so no element is taken
    // either.
    if (FContribuinte.trimmed().isEmpty() || !FEDoctoFiscal)
        return;
    TEDoctoFiscal& docto = *FEDoctoFiscal;
    // The payment form starts as "1" at the first element visited; a forPag found later in the
    // walk replaces it.
    if (docto.flg_pagto.isEmpty())
        docto.flg_pagto = QStringLiteral("1");
    const QString nome = DocumentoXml::Nome(Elemento);
    const auto texto = [&Elemento] { return DocumentoXml::Texto(Elemento); };
    try {
        if (nome == QLatin1String("infCte"))
            docto.chv_nfe = Elemento.attribute(QStringLiteral("Id")).mid(3);
        else if (nome == QLatin1String("nCT") && DoIde(Elemento))
            docto.num_docto_fiscal = ValorXml::Inteiro(nome, texto());
        else if (nome == QLatin1String("serie") && DoIde(Elemento))
            docto.num_serie = texto();
        else if (nome == QLatin1String("mod") && DoIde(Elemento))
            docto.cod_fmodelo = texto();
        else if (nome == QLatin1String("forPag"))
            docto.flg_pagto = texto();
        else if (nome == QLatin1String("dhEmi") && DoIde(Elemento)) {
            // Only the date part is used: "2024-03-05T10:20:00-03:00" gives 2024, 3 and 5, and the
            // time and offset are ignored. Text that is not a number becomes 0, which makes the
            // date invalid and refuses the file.
            const QString t = texto();
            const QDate data(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
            if (!data.isValid())
                throw EConversaoXml(
                    ValorXml::Motivo(nome, QStringLiteral("'%1' não é uma data válida.").arg(t)));
            FDataXML = TDateTime::FromQDate(data);
            docto.dta_docto_fiscal = FDataXML;
            // The bookkeeping period is year and month in one number: March 2024 gives 2024 * 100
            // + 3 = 202403. The item and the NF-e rows carry the same value.
            docto.chv_escrita = qint64(data.year()) * 100 + data.month();
        } else if (nome == QLatin1String("xObs"))
            docto.des_nfe_inf_adic = texto();
        else if (nome == QLatin1String("CNPJ") && noPai == QLatin1String("rem")) {
            // The sender takes precedence: rem overwrites whatever is there, while dest fills the
            // establishment only when it is still empty. A freight between two of the taxpayer's
            // own establishments is thus kept under the sender. A CNPJ that is not the taxpayer's
            // leaves the field as it is.
            if (EstabelecimentoValido(texto()))
                docto.cod_festabelecimento = texto();
        } else if (nome == QLatin1String("CNPJ") && noPai == QLatin1String("dest")) {
            if (EstabelecimentoValido(texto()) && docto.cod_festabelecimento.isEmpty())
                docto.cod_festabelecimento = texto();
        } else if (nome == QLatin1String("CNPJ") && noPai == QLatin1String("emit")) {
            // The issuer's CNPJ serves twice: as the code under which LerXMLCte registers the
            // carrier, and as the document's participant. The two must stay equal, or the document
            // would point to a participant this file did not register.
            FTransportador.Codigo = texto();
            docto.cod_fparticipante = texto();
        } else if (nome == QLatin1String("IE") && noPai == QLatin1String("emit"))
            FTransportador.IE = texto();
        else if (nome == QLatin1String("xNome") && noPai == QLatin1String("emit"))
            FTransportador.Nome = texto();
        else if (nome == QLatin1String("xLgr") && noPai == QLatin1String("enderEmit"))
            FTransportador.Logradouro = texto();
        else if (nome == QLatin1String("nro") && noPai == QLatin1String("enderEmit"))
            FTransportador.Numero = texto().left(10);
        else if (nome == QLatin1String("xBairro") && noPai == QLatin1String("enderEmit"))
            FTransportador.Bairro = texto();
        else if (nome == QLatin1String("cMun") && noPai == QLatin1String("enderEmit"))
            FTransportador.Municipio = ValorXml::Inteiro(nome, texto());
        else if (nome == QLatin1String("xCpl") && noPai == QLatin1String("enderEmit"))
            FTransportador.Complemento = texto();
        else if (nome == QLatin1String("CFOP") && noPai == QLatin1String("ide")) {
            docto.CFOP = texto();
            const qsizetype tamanho = docto.cod_fparticipante.size();
            if (tamanho >= 1 && tamanho <= 13)
                docto.flg_consumidor_final = QStringLiteral("S");
            else if (tamanho == 14 && kCfopConsumidorCTe.contains(docto.CFOP))
                docto.flg_consumidor_final = QStringLiteral("S");
            else if (docto.flg_consumidor_final.isEmpty())
                docto.flg_consumidor_final = QStringLiteral("N");
        } else if (nome == QLatin1String("natOp"))
            docto.NatOp = texto();
        else if (nome == QLatin1String("vTPrest")) {
            // The service's total is both the value of the service and the total of the document,
            // since the freight is the only item; IncluirItemServicoCTe gives the item the same
            // amount.
            docto.vlr_merc_serv = ValorXml::Numero(nome, texto());
            docto.vlr_docto_fiscal = docto.vlr_merc_serv;
        } else if (nome == QLatin1String("vBC") && DoICMS(Elemento)) {
            // The value is kept twice: IncluirItemServicoCTe copies the _dif one to the item, the
            // other stays on the document. The ICMS amount below follows the same pattern.
            docto.vlr_base_calc_icms_dif = ValorXml::Numero(nome, texto());
            docto.vlr_base_calc_icms = docto.vlr_base_calc_icms_dif;
        } else if (nome == QLatin1String("vICMS") && DoICMS(Elemento)) {
            docto.vlr_icms_dif = ValorXml::Numero(nome, texto());
            docto.vlr_icms = docto.vlr_icms_dif;
        } else if (nome == QLatin1String("pICMS") && DoICMS(Elemento))
            docto.Alq_icms_dif = ValorXml::Numero(nome, texto());
        else if (nome == QLatin1String("CST") && DoICMS(Elemento) &&
                 noPai != QLatin1String("ICMSOutraUF")) {
            const QString cst = texto();
            // Brings a two-digit code to three digits: "00" becomes "000" and "90" becomes "090".
            // One that already has three is kept.
            docto.cst_icms = cst.size() > 2 ? cst : QStringLiteral("0") + cst;
        } else if (nome == QLatin1String("cMunIni") && noPai == QLatin1String("ide"))
            docto.cod_fmunicipio_orig = ValorXml::Inteiro(nome, texto());
        else if (nome == QLatin1String("cMunFim") && noPai == QLatin1String("ide"))
            docto.cod_fmunicipio_dest = ValorXml::Inteiro(nome, texto());
        else if (nome == QLatin1String("toma"))
            docto.flg_ind_fret = IndicadorFreteCTe(texto());
        else if (nome == QLatin1String("tpCTe"))
            docto.flg_tp_cte = texto();
        else if (nome == QLatin1String("infAdFisco"))
            docto.des_nfe_obs_fisc = texto();
        else if (nome == QLatin1String("tpAmb"))
            docto.tpAmb = texto();
        else if (nome == QLatin1String("xJust"))
            docto.xJust = texto();
        else if (nome == QLatin1String("chCTe"))
            docto.chCTe = texto();
        else if (nome == QLatin1String("xServ"))
            docto.xServ = texto();
        else if (nome == QLatin1String("nProt"))
            docto.nProt = texto();
        else if (nome == QLatin1String("modal"))
            docto.modal = texto();
        // Every NF-e the CT-e lists, whatever else its group holds.
        else if (nome == QLatin1String("chave") &&
                 DocumentoXml::Nome(Elemento.parentNode()) == QLatin1String("infNFe"))
            AdicionarChaveNFeCTe(texto());
    } catch (const EVorstalException& e) {
        // A value that cannot be taken refuses the file once the walk ends; the first names it.
        if (FRecusaLeitura.isEmpty())
            FRecusaLeitura = e.Message;
    }
}

void TImportaXmlNfe::IncluirItemServicoCTe() {
    TEDoctoFiscal& docto = *FEDoctoFiscal;
    // The carrier's product code is made from the transport mode, so mode "01" gives "01_Frete":
    // each mode of a carrier has its own product, and files of the same mode share it.
    const QString produtoFornecedor = docto.modal + QStringLiteral("_Frete");
    // Converted before IncluirFilho, so a CFOP that is refused leaves no half-filled row. This
    // runs outside the try of LerXMLCte, so the failure goes up to the caller.
    const qint64 cfop = ValorXml::Inteiro(QLatin1String("CFOP"), docto.CFOP);
    TListaFilhos* lista = docto.ListaEDoctoFiscalItemServico();
    TClientDataSet* ds = lista->DataSetControle();
    lista->IncluirFilho();
    CampoCTe(ds, "COD_EDOCTO_FISCAL_ITEM", 1);
    CampoCTe(ds, "COD_FPRODUTO",
             CredencialProduto(docto.cod_fparticipante, produtoFornecedor, kGtinZeradoCTe));
    CampoCTe(ds, "COD_ICPROD", produtoFornecedor);
    CampoCTe(ds, "COD_FCST_ICMS_DIF", docto.cst_icms);
    CampoCTe(ds, "COD_FCFOP_DIF", cfop);
    CampoCTe(ds, "COD_FCONTRIBUINTE", docto.cod_fcontribuinte);
    CampoCTe(ds, "COD_FESTABELECIMENTO", docto.cod_festabelecimento);
    CampoCTe(ds, "COD_EDOCTO_FISCAL", docto.cod_edocto_fiscal);
    CampoCTe(ds, "CHV_ESCRITA", docto.chv_escrita);
    // The kind must match the one LerXMLCte gives the document, as must the sequence number and
    // period above, for the item to belong to it.
    CampoCTe(ds, "FLG_DOCTO_FISCAL", QStringLiteral("6"));
    CampoCTe(ds, "QTD_ITEM", 1.0);
    CampoCTe(ds, "QTD_EMB_EAN", 1.0);
    CampoCTe(ds, "FLG_STATUS_REG", QStringLiteral("0"));
    CampoCTe(ds, "COD_FPARTICIPANTE", docto.cod_fparticipante);
    CampoCTe(ds, "COD_FSISTEMA", kSistemaCTe);
    CampoCTe(ds, "COD_FTIPO_ATIV_ITEM", 9);
    // With a quantity of 1, the item's value is the document's total, so items and document agree:
    // a service of 1500.00 gives one item of 1500.00.
    CampoCTe(ds, "VLR_ITEM", docto.vlr_docto_fiscal);
    CampoCTe(ds, "ALQ_ICMS_DIF", docto.Alq_icms_dif);
    CampoCTe(ds, "VLR_BASE_CALC_ICMS_DIF", docto.vlr_base_calc_icms_dif);
    CampoCTe(ds, "VLR_ICMS_DIF", docto.vlr_icms_dif);
    CampoCTe(ds, "COD_FNATUREZA_OPERACAO_DIF", docto.NatOp);
    CampoCTe(ds, "DES_IXPROD", QStringLiteral("Serviço de Frete"));
    CampoCTe(ds, "DES_COMPLEMENTAR", QStringLiteral("Serviço de Frete"));
    CampoCTe(ds, "COD_ICEAN", kGtinZeradoCTe);
    CampoCTe(ds, "COD_ICEANTRIB", kGtinZeradoCTe);
    CampoCTe(ds, "COD_IUCOM", QStringLiteral("Und"));
    CampoCTe(ds, "UND_ITEM", QStringLiteral("Und"));
    // The freight is already the item's own value; repeating it here would count it twice.
    CampoCTe(ds, "VLR_FRETE", 0.0);
    CampoCTe(ds, "VLR_OUTRAS_DESPESAS", 0.0);
    ds->Post();
}

// True means the file was dealt with, not that it was stored: a repeat and a failure while
// storing, both filed here, return true as well. A refused value or a missing element leaves as an
// exception instead, which a folder run files through TratarFalhaArquivo.
bool TImportaXmlNfe::LerXMLCte(const QString& Arquivo) {
    const QFileInfo info(Arquivo);
    const QString pasta = info.path();
    const QString nome = info.fileName();
    // The working objects live for this file only, whatever happens.
    struct TLiberarCTe {
        TImportaXmlNfe& i;
        // Runs on every way out, exceptions included, so the next file does not inherit this one's
        // carrier or refusal. The references docto and t point into these members and must not be
        // kept beyond this method.
        ~TLiberarCTe() {
            i.FEDoctoFiscal.reset();
            i.FTransportador = TTransportadorXml();
            i.FRecusaLeitura.clear();
        }
    } liberar{*this};

    const QDomDocument documento = DocumentoXml::Abrir(Arquivo);
    FTransportador = TTransportadorXml();
    FEDoctoFiscal = TClasseNegocio::Novo<TEDoctoFiscal>(FConexaoServidor);
    TEDoctoFiscal& docto = *FEDoctoFiscal;
    docto.Setcnpj_licenca(FCnpjLicenca);
    docto.SetFlgIntegracao(true);
    docto.SetFlgControlaTransacao(true);
    if (!FContribuinte.trimmed().isEmpty()) {
        docto.cod_fcontribuinte = FContribuinte;
        docto.Setflg_docto_fiscal(QStringLiteral("6"));
        docto.Setflg_status_reg(0);
        docto.cod_fsistema = kSistemaCTe;
        docto.flg_emitente = QStringLiteral("1");
        docto.cod_fsituacao = QStringLiteral("00");
        docto.num_sub_serie.clear();
        // A default only: the mod element of ide replaces it during the walk.
        docto.cod_fmodelo = QStringLiteral("57");
        // The number must be drawn before the walk, because AdicionarChaveNFeCTe copies it into
        // each NF-e row as the keys are met.
        docto.cod_edocto_fiscal = docto.PegarProximoSequencial();
    }
    FRecusaLeitura.clear();
    // The document is its signed infCte; its authorisation protocol beside it is read too,
    // nothing else of the file.
    const QDomElement raiz = documento.documentElement();
    const QDomElement infCte = DocumentoXml::Primeiro(raiz, QStringLiteral("infCte"));
    // A file without infCte is walked from its root all the same; if no value is refused first,
    // the check for missing elements then rejects it by that name.
    PercorrerCTe(infCte.isNull() ? raiz : infCte);
    // Read after infCte, so a value found in both, such as tpAmb, ends up as the protocol has it.
    if (const QDomElement protocolo = DocumentoXml::Filho(raiz, QStringLiteral("protCTe"));
        !protocolo.isNull())
        PercorrerCTe(protocolo);
    // A value the walk could not read refuses the file before anything of it is stored.
    if (!FRecusaLeitura.isEmpty())
        throw EConversaoXml(FRecusaLeitura);

    // Comes before the carrier is written, so an incomplete file changes no register.
    if (const QString falta = ElementoAusenteCTe(documento.documentElement()); !falta.isEmpty())
        throw EConversaoXml(ValorXml::Motivo(falta, QStringLiteral("ausente no CT-e.")));

    // The carrier, for every file, also one already held.
    const TTransportadorXml& t = FTransportador;
    // A known carrier is updated with this file's name and address, an unknown one is inserted.
    // This stands ahead of the check for repeats so that an already processed CT-e still refreshes
    // the carrier.
    if (ParticipanteCadastrado(t.Codigo))
        AlterarParticipante(t.Codigo, t.Nome, t.IE, QString(), t.Logradouro, t.Numero,
                            t.Complemento, t.Bairro, 1058, t.Municipio, QString());
    else
        GravarParticipante(t.Codigo, t.Nome, t.IE, QString(), t.Logradouro, t.Numero, t.Complemento,
                           t.Bairro, 1058, t.Municipio, QString());

    const QString chave = docto.chv_nfe;
    const QString linhaChave = QStringLiteral(" | CTe") + chave + QStringLiteral(" | ") + nome;
    // Booking empties the staging, so the booked documents are looked at as well.
    if (NfeCadastrada(chave) || CTeEscriturado(chave, docto.cod_festabelecimento)) {
        // The move happens while the arguments are evaluated, and its result is the destination
        // folder, where the result line is then written beside the file. A file of the same name
        // already there is replaced.
        GravarLinhaResultado(QStringLiteral("XML JÁ PROCESSADA") + linhaChave,
                             MoverParaProcessado(pasta, nome),
                             QStringLiteral("XML_Processados.txt"));
        return true;
    }

    IncluirItemServicoCTe();
    LerTributacaoItem(&docto);
    // A file without its taker: the sender pays, as before the taker was read.
    if (docto.flg_ind_fret.isEmpty())
        docto.flg_ind_fret = QStringLiteral("0");
    docto.flg_frete = QStringLiteral("0");
    // From here on a failure belongs to this document alone: it is undone, filed and logged below,
    // and the run goes on to the next file. The move to Processado comes last, once storing and
    // booking have both returned.
    try {
        docto.Incluir();
        IntegracaoAutomatica(&docto, docto.cod_fparticipante, docto.cod_edocto_fiscal,
                             docto.chv_escrita);
        GravarLinhaResultado(QStringLiteral("XML NF PROCESSADO") + linhaChave,
                             MoverParaProcessado(pasta, nome),
                             QStringLiteral("XML_CTe_Processados.txt"));
    } catch (const EVorstalException& e) {
        // The failure may come with no transaction open, so the rollback is made only when there
        // is one.
        if (FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        // Must stay ahead of the move below. When the server session was lost, this throws, the
        // file stays in its folder for another run, and ImportarLista ends the current one instead
        // of filing each remaining document as refused.
        VerificarSessaoDocumento();
        GravarLinhaResultado(QStringLiteral("XML NF NÃO IMPORTADA") + linhaChave +
                                 QStringLiteral(" --> ") + e.Message,
                             MoverParaNaoImportados(pasta, nome),
                             QStringLiteral("XML_CTe_Nao_Importada.txt"));
        // The result line above gives the user the message only; the technical detail in Message2,
        // when there is one, goes just to this log entry.
        GravarLog(tlErro,
                  QStringLiteral("CTe") + chave + QStringLiteral(" | ") + nome +
                      QStringLiteral(" --> ") + e.Message +
                      (e.Message2.isEmpty() ? QString() : QStringLiteral(" | ") + e.Message2),
                  true);
    }
    return true;
}
