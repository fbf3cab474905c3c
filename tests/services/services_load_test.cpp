// The registration each plug-in library runs at its load, on this program's
// own registries: every binding once, and nothing more on a second run.
#include <gtest/gtest.h>

#include "platform/soap/soap_registry.h"
#include "services/cargo/cargo_types.h"
#include "services/registration.h"

TEST(ServicesLoad, EachBindingRegistersOncePerLoad) {
  RegistraServicos();
  const size_t invocacao = InvRegistry().Chamadas().size();
  const size_t tipos = RemClassRegistry().Chamadas().size();
  EXPECT_EQ(invocacao, 3u + 101u + 187u);
  EXPECT_EQ(tipos, 765u);
  ASSERT_EQ(InvRegistry().Interfaces().size(), 1u);
  EXPECT_EQ(InvRegistry().Interfaces()[0].info, &cargo::interfaces::ICargas);

  RegistraServicos();
  EXPECT_EQ(InvRegistry().Chamadas().size(), invocacao);
  EXPECT_EQ(RemClassRegistry().Chamadas().size(), tipos);
}
