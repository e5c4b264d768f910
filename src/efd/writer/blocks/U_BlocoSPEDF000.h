#pragma once

#include <memory>

#include "U_BlocoSPEDEscrita.h"

class TLayOutSPED;

// Block F of EFD Contribuições: F001, then per establishment of the taxpayer with documents in
// the period its F010 and the records its regime gives:
// - non-cumulative, or cumulative under the detailed accrual regime: other operations (F100),
//   fixed-asset credits (F120, F130) and the opening stock (F150);
// - cumulative by cash: the consolidated revenue (F500) and its composition (F525);
// - cumulative by accrual: the consolidated revenue (F550);
// and in every case the withholdings (F600), miscellaneous deductions (F700) and succession
// credits (F800); F990. A taxpayer at specific rates, or a period without establishments, gets
// F001 (IND_MOV "1") and F990 only. Each record's referenced processes follow it. The record
// counts reach block 9 after F990, in ascending record code; the establishments are left in
// cdsEstabelecimento.
class TBlocoSPEDF000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPEDF000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    void GerarRegistroF001(const QString& IndMov);
    void GerarRegistroF010();
    void GerarRegistroF100();
    void GerarRegistroF120();
    void GerarRegistroF130();
    void GerarRegistroF150();
    void GerarRegistroF200();
    void GerarRegistroF500();
    void GerarRegistroF525();
    void GerarRegistroF550();
    void GerarRegistroF600();
    void GerarRegistroF700();
    void GerarRegistroF800();
    // The referenced processes of the establishment filed under the record code (F111, F129,
    // F139, F211, F509, F559).
    void GerarRegistroProcRef(const QString& Registro);
    void GerarRegistroF990();

  private:
    // Writes the rows of the record's query through the layout and counts them; after each
    // line the referenced processes of ProcRef (when given) follow.
    void GerarRegistro(std::unique_ptr<TLayOutSPED> Layout, const QString& Registro,
                       const QString& Sql, const QString& ProcRef = QString());
};
