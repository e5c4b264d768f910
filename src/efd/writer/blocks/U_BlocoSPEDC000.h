#pragma once

#include <functional>

#include "U_BlocoSPEDEscrita.h"

class TLayoutBase;
class TLeituraPeriodoSPED;

// Block C of both EFD files, the documents of goods.
// EFD Contribuições: C001, per establishment with documents in the period its C010 (the
// establishments are left in cdsEstabelecimento) with its invoices and their children, and the
// group steps of the consolidations. ICMS/IPI: the movement test over invoices, ECF, utility
// bills and CF-e SAT, C001 and the invoices of the file's establishment with their invoices and
// instalments, items, analytical totals, observations and adjustments, then the ECF, utility
// bill and CF-e SAT trees. Fiscal integration: C001 and C990
// only (no invoice is written there). C001's IND_MOV follows the body. The counts per record go
// to the block's counter and into Lista9900, in record-code order, at C990.
//
// Children are read for many parents at once, one query per batch of parents, and written
// under each parent in the order of the one-parent query.
class TBlocoSPEDC000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDC000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    void GerarBlocoCContribuicoes();
    void GerarBlocoCFiscal();
    void GerarBlocoCIntegracaoFiscal();
    // Notes in the file's log the coupons of its period that no registered equipment in use on
    // their day covers (ComReducao: a printer's only under its day's Z reduction; ComCfeEcf:
    // CF-e-ECF printers count, as C490 takes them), which no coupon record (nor ledger) takes.
    void AnotarCuponsSemEquipamento(const QString& Estabelecimento, bool ComReducao,
                                    bool ComCfeEcf = false);
    void GerarRegistroC001(const QString& IndMov);
    void GerarRegistroC010();
    void GerarRegistroC100();
    void GerarRegistroC111();
    void GerarRegistroC140(qint64& Total, qint64& TotalC141);
    void GerarRegistroC141(qint64& Total);
    void GerarRegistroC180();
    // The analytical totals of the current document; in the ICMS/IPI files each followed by its
    // C191 (counted in TotalC191) when the document of model Modelo carries one.
    void GerarRegistroC190(qint64& Total, qint64* TotalC191 = nullptr,
                           const QString& Modelo = QString());
    void GerarRegistroC195();
    void GerarRegistroC197(qint64& Total);
    void GerarRegistroC380();
    // EFD Contribuições: the daily consolidation of the bills issued (C600) with its PIS (C601),
    // COFINS (C605), read for every group at once, and referenced processes (C609).
    void GerarRegistroC600();
    // Sales-to-consumer documents of acquisitions (EFD Contribuições) with their items (C396),
    // read for every document at once.
    void GerarRegistroC395();
    // ECF tree: per coupon printer its Z reductions and, below a reduction with sales, the
    // records of the file kind (Contribuições: C481, C485; ICMS/IPI and fiscal integration:
    // C410, C420 with C425 for profile "B", C460 with C470 for profiles "A...", C490). The
    // reductions of every printer are read at once, the children of a printer's days at once
    // per printer, and the coupons' items at once per day. The C405 writers take the printer
    // NumECF's reductions from C405 and return how many they wrote.
    void GerarRegistroC400();
    qint64 GerarRegistroC405Contribuicoes(TLeituraPeriodoSPED& C405);
    qint64 GerarRegistroC405Fiscal(TLeituraPeriodoSPED& C405);
    // EFD Contribuições, cumulative regime: the period's printer and SAT coupons consolidated
    // per model (C490) with their PIS (C491) and COFINS (C495), read for every model at once,
    // and referenced processes (C499).
    void GerarRegistroC490Contribuicoes();
    // Utility bills: Contribuições C501 and C505, ICMS/IPI the analytical totals (C590) of the
    // bills of others and of the own bills; the children of every bill read at once.
    void GerarRegistroC500();
    // EFD ICMS/IPI CF-e SAT: per coupon (C800) with its analytical totals (C850), or per SAT
    // equipment and day (C860) with the day's analytical totals (C890); the totals of every
    // coupon or day read at once.
    void GerarRegistroC800();
    void GerarRegistroC860Fiscal();
    // SAT-CF-e equipment days of EFD Contribuições with their items (C870, C880), read for
    // every day at once.
    void GerarRegistroC860();
    // Referenced processes of EFD Contribuições (C188, C198, C609) under their record code.
    void GerarRegistroProcRef(TTipoBlocoRefPis Tipo);
    void GerarRegistroC990();

  private:
    // Opens the record's query into the layout (an ECF record also in a file of ECF movement
    // only) and writes each row: Antes may adjust the row, Depois runs the row's children. The
    // lines are counted under the record code.
    qint64 GerarLinhas(TLayoutBase& Layout, const QString& Registro, const QString& Sql, bool Ecf,
                       const std::function<void(TClientDataSet*)>& Antes,
                       const std::function<void(TClientDataSet*)>& Depois);
    // The query of a record of the ECF (Ecf) or utility-bill trees: the empty set when the file
    // has no movement, unless an ECF record of a file of ECF movement only.
    QString ConsultaArvore(const QString& Sql, bool Ecf) const;
    // Reads the children of many parents (a query of the batch form) into Leitura; nothing
    // when the file has no movement.
    void CarregarFilhos(TLeituraPeriodoSPED& Leitura, const QString& Sql, bool Ecf);
    // Counts Linhas lines of the record for block 9, when there are any.
    void SomarFilhos(const QString& Registro, qint64 Linhas);
    // Writes through Layout (C191) the FCP of the C190 row current in C190, for an NF-e (model 55)
    // in a file of a layout version that has the record (013 on), when the group carries any
    // FCP; whether it wrote the line.
    bool GravarRegistroC191(TLayoutBase& Layout, TClientDataSet* C190, const QString& Modelo);
    // Whether the file's variant is one of the ICMS/IPI structure.
    bool Fiscal() const;
    // A row (C170, C190) of the file of the ICMS/IPI structure without its ICMS CST names the
    // document being written (FNumDocumento, CodParticipante) for the closing message.
    void ConferirCstIcms(TClientDataSet* Linha);
    QString FNumDocumento;
    // The operation kind of flg_docto_fiscal ("0" when empty) as the set the analytical
    // builders take.
    TTipoIndOperSet OperacaoDocumento() const;
};
